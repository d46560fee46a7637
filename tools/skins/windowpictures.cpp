// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the window furniture: background, frame, bars, menus, page areas, logo, models.
#include "bands.h"
#include "catalogue.h"
#include "glyphs.h"
#include "looks.h"
#include "paintkit.h"
#include "skinwriter.h"

#include <QImage>
#include <QPen>
#include <QRadialGradient>

using namespace paintkit;

namespace {

const int windowRadius = 10;

void paintBackground(QPainter &p, const QRect &r, const SkinTheme &t)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(r), windowRadius, windowRadius);
    p.setClipPath(shape);

    QLinearGradient base(r.topLeft(), r.bottomLeft());
    base.setColorAt(0, mix(t.ink, t.panel, 0.55));
    base.setColorAt(0.45, t.ink);
    base.setColorAt(1, mix(t.ink, QColor(0, 0, 0), 0.35));
    p.fillRect(r, base);

    // A dot grid that fades out towards the edges, faint enough to stay behind the pages.
    QImage grid(r.size(), QImage::Format_ARGB32_Premultiplied);
    grid.fill(Qt::transparent);
    {
        QPainter g(&grid);
        const QColor dot = withAlpha(t.rimLight, 60);
        for (int y = 12; y < r.height(); y += 24)
            for (int x = 20; x < r.width(); x += 24)
                g.fillRect(x, y, 1, 1, dot);
        g.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QRadialGradient mask(QPointF(r.width() / 2.0, r.height() * 0.42), r.width() * 0.55);
        mask.setColorAt(0, QColor(0, 0, 0, 255));
        mask.setColorAt(1, QColor(0, 0, 0, 0));
        g.fillRect(grid.rect(), mask);
    }
    p.drawImage(r.topLeft(), grid);

    QRadialGradient glow(QPointF(r.width() / 2.0, -40), r.width() * 0.5);
    glow.setColorAt(0, withAlpha(t.accent, 34));
    glow.setColorAt(1, withAlpha(t.accent, 0));
    p.fillRect(r, glow);

    QRadialGradient vignette(QPointF(r.center()) + QPointF(0.5, 0.5), r.width() * 0.62);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillRect(r, vignette);
}

void paintFrame(QPainter &p, const QRect &r, const SkinTheme &t)
{
    // The outer rim of the window and an inner frame around the content between the bars; the
    // inside stays transparent so the background shows through.
    strokeRounded(p, r, windowRadius, mix(t.rim, t.rimLight, 0.3));
    strokeRounded(p, r.adjusted(1, 1, -1, -1), windowRadius - 1, QColor(255, 255, 255, 10));
    const QRect inner(6, 31, r.width() - 12, 525);
    cornerBrackets(p, inner, 18, 2, withAlpha(t.accent, 170));
    fadeLineH(p, inner.left() + 24, inner.right() - 24, inner.top(), withAlpha(t.rim, 150), 120);
    fadeLineH(p, inner.left() + 24, inner.right() - 24, inner.bottom(), withAlpha(t.rim, 150), 120);
    fadeLineV(p, inner.left(), inner.top() + 24, inner.bottom() - 24, withAlpha(t.rim, 150), 80);
    fadeLineV(p, inner.right(), inner.top() + 24, inner.bottom() - 24, withAlpha(t.rim, 150), 80);
    // Rails in the middle of both sides.
    for (int x : { 2, r.width() - 4 }) {
        fadeLineV(p, x, 250, 350, withAlpha(t.accent, 200), 30);
        fadeLineV(p, x + 1, 250, 350, withAlpha(t.accent, 120), 30);
    }
}

// A picture as the program has it once its PNG is read: straight alpha, premultiplied again.
QImage asLoaded(const QImage &premultiplied)
{
    return premultiplied.convertToFormat(QImage::Format_ARGB32)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The premultiplied channel value whose trip through straight alpha gives target back, if any.
int storableChannel(int target, int alpha)
{
    for (int c = 0; c <= alpha; ++c) {
        const QRgb back = qPremultiply(qUnpremultiply(qRgba(c, 0, 0, alpha)));
        if (qRed(back) == target)
            return c;
    }
    return target;
}

void paintFramedBackground(QPainter &p, const QRect &r, const SkinTheme &t)
{
    // The frame laid over the background as the window draws the two layers; where the window's
    // rim is partly transparent, each pixel is stored so that it reads back as that result.
    QImage layers = asLoaded(SkinWriter::render({ "background", r.size(), paintBackground }, t)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    const QImage frame = asLoaded(SkinWriter::render({ "frame", r.size(), paintFrame }, t)
                                      .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QPainter over(&layers);
    over.drawImage(0, 0, frame);
    over.end();
    for (int y = 0; y < layers.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(layers.scanLine(y));
        for (int x = 0; x < layers.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a == 0 || a == 255)
                continue;
            line[x] = qRgba(storableChannel(qRed(line[x]), a), storableChannel(qGreen(line[x]), a),
                storableChannel(qBlue(line[x]), a), a);
        }
    }
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(r.topLeft(), layers);
}

// A custom background gets the frame as the four strips around its clear inside, each a piece of
// the whole frame.
constexpr QRect frameTop(0, 0, 1000, 33), frameBottom(0, 554, 1000, 46), frameLeft(0, 33, 8, 521),
    frameRight(992, 33, 8, 521);
void paintFramePiece(QPainter &p, const QRect &r, const SkinTheme &t, const QRect &piece)
{
    const QImage whole = SkinWriter::render({ "frame", QSize(1000, 600), paintFrame }, t)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(r.topLeft(), whole, piece);
}

void paintDecoration(QPainter &p, const QRect &r, const SkinTheme &t, bool mirrored)
{
    // A thin instrument ring: it lies over the menus, so it stays faint and open in the middle.
    const QPointF c = QRectF(r).center();
    if (mirrored) {
        p.translate(r.width(), 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(withAlpha(t.rimLight, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 57.5, 57.5);
    p.setPen(Qt::NoPen);
    const qreal arcs[][2] = { { 100, 70 }, { 190, 28 }, { 232, 18 }, { 300, 40 } };
    for (const auto &a : arcs)
        p.fillPath(glyphs::ringSegment(c, 53, 50, a[0], a[1]), withAlpha(t.accent, 150));
    for (int i = 0; i < 72; ++i) {
        if (i % 2)
            continue;
        const qreal deg = i * 5.0;
        p.save();
        p.translate(c);
        p.rotate(deg);
        const bool major = i % 18 == 0;
        p.fillRect(
            QRectF(40, -0.5, major ? 6 : 3, 1), withAlpha(major ? t.accent : t.rimLight, major ? 170 : 80));
        p.restore();
    }
    p.fillPath(glyphs::ringSegment(c, 36, 35, 20, 140), withAlpha(t.accent, 70));
    // The lower part reaches towards the menus: let it fade.
    p.resetTransform();
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, 0, r.height());
    fade.setColorAt(0.5, QColor(0, 0, 0, 255));
    fade.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillRect(r, fade);
}

void paintLogo(QPainter &p, const QRect &r, const SkinTheme &t, bool lit)
{
    // A badge hanging from the top bar (the logo rests at y 4, over the bar's lower edge), with
    // the wordmark on it.
    QPainterPath badge;
    badge.moveTo(22, 0);
    badge.lineTo(178, 0);
    badge.lineTo(162, 35);
    badge.lineTo(38, 35);
    badge.closeSubpath();
    const QRectF box = badge.boundingRect();
    p.fillPath(badge, vertical(box, withAlpha(mix(t.panel, t.raised, 0.6), 250), withAlpha(t.panel, 250)));
    QPainterPath edge;
    edge.moveTo(22, 0);
    edge.lineTo(38, 35);
    edge.lineTo(162, 35);
    edge.lineTo(178, 0);
    p.setPen(QPen(withAlpha(t.accent, lit ? 230 : 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(edge.translated(0, -0.5));
    fadeLineH(p, 60, 140, 34, withAlpha(lighter(t.accent, 30), lit ? 255 : 200), 30);

    const QPainterPath word = glyphs::wordmark(QRectF(0, 0, r.width(), 34));
    if (lit) {
        glowFill(p, word, t.accent, 4);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(226, 232, 238));
        p.drawPath(word);
        // The digit in the accent colour.
        p.setClipRect(QRect(r.center().x() + 4, 0, r.width(), r.height()));
        p.setBrush(t.accent);
        p.drawPath(word);
    }
}

void paintTopBar(QPainter &p, const QRect &r, const SkinTheme &t)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(r.adjusted(0, 0, 0, windowRadius)), windowRadius, windowRadius);
    p.setClipRect(r);
    p.fillPath(
        shape, vertical(QRectF(r), withAlpha(mix(t.panel, t.raised, 0.6), 250), withAlpha(t.panel, 245)));
    fadeLineH(p, windowRadius, r.right() - windowRadius, 1, QColor(255, 255, 255, 16), 20);
    p.fillRect(QRect(0, r.bottom(), r.width(), 1), t.rim);
    fadeLineH(p, 280, 720, r.bottom(), withAlpha(t.accent, 220), 160);
    for (int i = 0; i < 3; ++i) {
        QPainterPath tick;
        const qreal x = 42 + i * 6; // right of the settings button
        tick.addPolygon(QPolygonF({ { x + 3, 9 }, { x + 6, 9 }, { x + 3, 18 }, { x, 18 } }));
        p.fillPath(tick, withAlpha(t.accent, 170 - i * 50));
    }
}

void paintBottomBar(QPainter &p, const QRect &r, const SkinTheme &t)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(r.adjusted(0, -windowRadius, 0, 0)), windowRadius, windowRadius);
    p.setClipRect(r);
    p.fillPath(shape, vertical(QRectF(r), withAlpha(t.panel, 245), withAlpha(mix(t.panel, t.ink, 0.5), 250)));
    p.fillRect(QRect(0, 0, r.width(), 1), t.rim);
    fadeLineH(p, 200, 800, 0, withAlpha(t.accent, 160), 200);
    fadeLineH(p, windowRadius, r.right() - windowRadius, 1, QColor(255, 255, 255, 12), 20);
}

void paintSettingButton(QPainter &p, const QRect &r, const SkinTheme &t, bool lit)
{
    const QPointF c = QRectF(r).center();
    if (lit)
        fillRounded(p, QRectF(r.adjusted(3, 3, -3, -3)), 4, withAlpha(t.accent, 34));
    looks::icon(p, glyphs::gear(c, 8), t, lit);
}

void paintCloseButton(QPainter &p, const QRect &r, const SkinTheme &t, bool lit)
{
    const QPointF c = QRectF(r).center();
    if (lit) {
        fillRounded(p, QRectF(r.adjusted(3, 3, -3, -3)), 4, withAlpha(t.danger, 60));
        glowStroke(p, glyphs::cross(c, 4.5), t.danger, 2, 2);
    } else {
        looks::strokedIcon(p, glyphs::cross(c, 4.5), 2, t, false);
    }
}

void paintFunctionButton(QPainter &p, const QRect &r, const SkinTheme &t, bool lit)
{
    looks::button(p, r, t, lit, 4);
    if (lit)
        p.fillRect(
            r.adjusted(1, 1, -1, -1), horizontal(QRectF(r), withAlpha(t.accent, 46), withAlpha(t.accent, 0)));
    // A marker strip at the left edge.
    p.fillRect(QRect(3, 8, 2, r.height() - 16), lit ? t.accent : t.rimLight);
}

void paintProfileButton(QPainter &p, const QRect &r, const SkinTheme &t, bool lit)
{
    // The buttons stand in a column without gaps: a clear row above and below separates them.
    looks::button(p, r.adjusted(0, 1, 0, -1), t, lit);
}

void paintMenuColumn(QPainter &p, const QRect &r, const SkinTheme &t)
{
    looks::panel(p, r, t, 215, 6);
    cornerBrackets(p, r.adjusted(2, 2, -2, -2), 8, 1, withAlpha(t.accent, 150));
}

void paintPageFrame(QPainter &p, const QRect &r, const SkinTheme &t)
{
    // Stays behind the pages as they slide; nearly clear inside.
    fillRounded(p, QRectF(r), 6, withAlpha(t.ink, 70));
    strokeRounded(p, r, 6, withAlpha(t.rim, 170));
    cornerBrackets(p, r, 14, 2, withAlpha(t.accent, 160));
}

// The page frame as nine pieces: its corners whole, one line of each side and one pixel of the
// inside, which the window stretches between the corners (every line of a side is the same).
constexpr int pageFrameBorder = 16;
void paintPageFrameSlices(QPainter &p, const QRect &r, const SkinTheme &t)
{
    const QImage whole = SkinWriter::render({ "page frame", QSize(759, 442), paintPageFrame }, t)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int b = pageFrameBorder;
    const int cutX[] = { 0, b, whole.width() - b }, widths[] = { b, 1, b };
    const int cutY[] = { 0, b, whole.height() - b }, heights[] = { b, 1, b };
    const int atX[] = { 0, b, b + 1 }, atY[] = { 0, b, b + 1 };
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            p.drawImage(QPoint(r.left() + atX[column], r.top() + atY[row]), whole,
                QRect(cutX[column], cutY[row], widths[column], heights[row]));
    }
}

void paintPage(QPainter &p, const QRect &r, const SkinTheme &t)
{
    looks::panel(p, r, t, 200, 6);
    fadeLineH(p, 10, 220, 0, withAlpha(t.accent, 200), 60);
    fadeLineH(p, r.width() - 221, r.width() - 11, r.bottom(), withAlpha(t.accent, 120), 60);
}

// The macro and backlight pages show their box 743 × 388, as a 759 × 396 picture with 16-pixel
// borders once was shown, stretched smoothly between them: painted as it looked.
void paintShownCommonPage(QPainter &p, const QRect &r, const SkinTheme &t)
{
    const QImage drawn = SkinWriter::render({ "page", QSize(759, 396), paintPage }, t)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int b = 16;
    const int fromX[] = { 0, b, drawn.width() - b }, fromW[] = { b, drawn.width() - 2 * b, b };
    const int fromY[] = { 0, b, drawn.height() - b }, fromH[] = { b, drawn.height() - 2 * b, b };
    const int toX[] = { 0, b, r.width() - b }, toW[] = { b, r.width() - 2 * b, b };
    const int toY[] = { 0, b, r.height() - b }, toH[] = { b, r.height() - 2 * b, b };
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            p.drawImage(QRect(r.left() + toX[column], r.top() + toY[row], toW[column], toH[row]), drawn,
                QRect(fromX[column], fromY[row], fromW[column], fromH[row]));
    }
}

void paintSettingsPanel(QPainter &p, const QRect &r, const SkinTheme &t)
{
    looks::panel(p, r, t, 246, 6);
    fadeLineH(p, 8, r.right() - 8, 0, withAlpha(t.accent, 220), 90);
    cornerBrackets(p, r.adjusted(3, 3, -3, -3), 10, 1, withAlpha(t.accent, 150));
}

void paintMouse(QPainter &p, const QRect &r, const SkinTheme &t, bool lightStrip)
{
    const QPainterPath body = glyphs::mouseBody(QRectF(r));
    const QRectF box = body.boundingRect();
    p.fillPath(body, vertical(box, t.raised, t.sunken));
    p.setPen(QPen(t.rimLight, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    const qreal cx = box.center().x() + 0.5;
    const qreal split = box.top() + box.height() * 0.4;
    p.setPen(QPen(t.sunken, 2));
    p.drawLine(QPointF(cx, box.top() + 1), QPointF(cx, split));
    QPainterPath seam;
    seam.moveTo(box.left() + 4, split + 10);
    seam.quadTo(cx, split - 6, box.right() - 4, split + 10);
    p.drawPath(seam);
    fillRounded(p, QRectF(cx - 6, box.top() + 22, 12, 28), 5, t.sunken);
    fillRounded(p, QRectF(cx - 3, box.top() + 26, 6, 20), 3, lightStrip ? t.accent : t.glyph);
    if (lightStrip) {
        QPainterPath strip;
        strip.moveTo(box.left() + 18, box.bottom() - 22);
        strip.quadTo(cx, box.bottom() - 2, box.right() - 18, box.bottom() - 22);
        glowStroke(p, strip, t.accent, 2, 3);
    }
}

void paintColourWheel(QPainter &p, const QRect &r, const SkinTheme &t, bool lit)
{
    const QPointF c = QRectF(r).center();
    if (lit)
        halo(p, glyphs::ringSegment(c, 10.5, 10.5, 0, 360), t.accent, 2.5, 50);
    for (int i = 0; i < 6; ++i) {
        QColor hue = QColor::fromHsv(i * 60, lit ? 230 : 70, lit ? 255 : 170);
        p.fillPath(glyphs::ringSegment(c, 10.5, 5, 90 + i * 60 + 3, 54), hue);
    }
    QPainterPath centre;
    centre.addEllipse(c, 2.5, 2.5);
    p.fillPath(centre, lit ? QColor(255, 255, 255) : t.glyph);
}

} // namespace

PictureList windowPictures()
{
    using T = const SkinTheme &;
    using P = QPainter &;
    using R = const QRect &;
    PictureList list {
        // The frame lies on the skin's background already, as the window would draw it: only a
        // custom background needs the frame as a layer of its own.
        { "background.png", { 1000, 600 }, paintFramedBackground },
        { "frame/frame_top.png", frameTop.size(), [](P p, R r, T t) { paintFramePiece(p, r, t, frameTop); } },
        { "frame/frame_bottom.png", frameBottom.size(),
            [](P p, R r, T t) { paintFramePiece(p, r, t, frameBottom); } },
        { "frame/frame_left.png", frameLeft.size(),
            [](P p, R r, T t) { paintFramePiece(p, r, t, frameLeft); } },
        { "frame/frame_right.png", frameRight.size(),
            [](P p, R r, T t) { paintFramePiece(p, r, t, frameRight); } },
        { "frame/decoration_l.png", { 120, 120 }, [](P p, R r, T t) { paintDecoration(p, r, t, false); } },
        { "frame/decoration_r.png", { 120, 120 }, [](P p, R r, T t) { paintDecoration(p, r, t, true); } },
        { "frame/web_0.png", { 200, 40 }, [](P p, R r, T t) { paintLogo(p, r, t, false); } },
        { "frame/web_1.png", { 200, 40 }, [](P p, R r, T t) { paintLogo(p, r, t, true); } },
        { "list_up/bar.png", { 1000, 27 }, paintTopBar },
        { "list_up/setting_0.png", { 27, 27 }, [](P p, R r, T t) { paintSettingButton(p, r, t, false); } },
        { "list_up/setting_1.png", { 27, 27 }, [](P p, R r, T t) { paintSettingButton(p, r, t, true); } },
        { "list_up/minimize_0.png", { 27, 27 }, [](P p, R r, T t) { paintCloseButton(p, r, t, false); } },
        { "list_up/minimize_1.png", { 27, 27 }, [](P p, R r, T t) { paintCloseButton(p, r, t, true); } },
        { "list_dn/bar.png", { 1000, 40 }, paintBottomBar },
        { "list_dn/btn_0.png", { 110, 26 }, [](P p, R r, T t) { looks::button(p, r, t, false); } },
        { "list_dn/btn_1.png", { 110, 26 }, [](P p, R r, T t) { looks::button(p, r, t, true); } },
        { "list_pf/fw_0.png", { 49, 26 }, [](P p, R r, T t) { paintProfileButton(p, r, t, false); } },
        { "list_pf/fw_1.png", { 49, 26 }, [](P p, R r, T t) { paintProfileButton(p, r, t, true); } },
        { "list_pf/panel.png", { 57, 272 }, paintMenuColumn },
        { "list_fn/btn_0.png", { 150, 37 }, [](P p, R r, T t) { paintFunctionButton(p, r, t, false); } },
        { "list_fn/btn_1.png", { 150, 37 }, [](P p, R r, T t) { paintFunctionButton(p, r, t, true); } },
        { "list_fn/panel.png", { 166, 200 }, paintMenuColumn },
        { "list_fn/fnKeydefine_0.png", { 26, 26 },
            [](P p, R r, T t) { looks::icon(p, glyphs::keycap(r), t, false); } },
        { "list_fn/fnKeydefine_1.png", { 26, 26 },
            [](P p, R r, T t) { looks::icon(p, glyphs::keycap(r), t, true); } },
        { "list_fn/fnMacro_0.png", { 26, 26 },
            [](P p, R r, T t) { looks::icon(p, glyphs::macroLoop(r), t, false); } },
        { "list_fn/fnMacro_1.png", { 26, 26 },
            [](P p, R r, T t) { looks::icon(p, glyphs::macroLoop(r), t, true); } },
        { "list_fn/fnColor_0.png", { 26, 26 }, [](P p, R r, T t) { paintColourWheel(p, r, t, false); } },
        { "list_fn/fnColor_1.png", { 26, 26 }, [](P p, R r, T t) { paintColourWheel(p, r, t, true); } },
        { "list_center/center.png", { 2 * pageFrameBorder + 1, 2 * pageFrameBorder + 1 },
            paintPageFrameSlices },
        // The dialogs stretch it between 24-pixel borders; the settings panel shows it 1:1, banded.
        { "list_center/setting.png", { 340, 420 }, paintSettingsPanel },
        { "model_ms/model_Q6_Color.png", { 300, 200 }, [](P p, R r, T t) { paintMouse(p, r, t, true); } },
        { "model_ms/model_Q6_KeyDefine.png", { 300, 200 },
            [](P p, R r, T t) { paintMouse(p, r, t, false); } },
    };
    for (const BandedPicture &page : pageBackgrounds())
        list += piecesOf(page);
    return list;
}

BandedList pageBackgrounds()
{
    // Each page's box: a fade line in its first and last row, every other row one colour inside; the
    // settings panel's in its first row only.
    return {
        { "list_center/fn_keydefine.png", "list_center/fn_keydefine_bands.png",
            { "key page", { 759, 442 }, paintPage } },
        { "list_center/fn_common.png", "list_center/fn_common_bands.png",
            { "macro and backlight pages", { 743, 388 }, paintShownCommonPage }, 16, 2, 1 },
        { "list_center/fn_color.png", "list_center/fn_color_bands.png",
            { "colour page", { 759, 442 }, paintPage } },
        { "list_center/setting_panel.png", "list_center/setting_panel_bands.png",
            { "settings panel", { 340, 420 }, paintSettingsPanel }, 16, 1, 0 },
    };
}
