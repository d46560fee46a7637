// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the common controls (the skin's common/ directory).
#include "catalogue.h"
#include "colourbar.h"
#include "glyphs.h"
#include "looks.h"
#include "paintkit.h"
#include "skintable.h"

#include <QJSEngine>
#include <QPen>
#include <cmath>

using namespace paintkit;

namespace {

using T = const SkinTheme &;
using P = QPainter &;
using R = const QRect &;

// Paints the small pictures the controls are built from, using the theme's colours and the shared
// drawing helpers. controlPictures() ties a path and a pixel size to a painter, and small lambdas
// fix the state, so one function serves both the _0 and the _1 picture of a pair. Many painters
// use fixed coordinates that fit the size given in that table and a rectangle starting at 0,0, so
// a size and its painter have to change together. The colour bar takes its colours from a script
// rule through colourBarAt().
void paintSliderSegment(P p, R r, T t, bool lit)
{
    // Segments overlap by 1 px in the slider, so the outer ring stays clear: lit cells read as
    // separate lights with a 3 px gap.
    looks::ledCell(p, r.adjusted(2, 2, -2, -2), t, lit, 2);
}

// At 315 px wide the groove covers x 2 to 312 and y 6 to 17, one pixel more on each side than the
// segment area.
void paintSlider11Base(P p, R r, T t)
{
    looks::well(p, r, t, 4);
    // The groove the eleven segments sit in (segment area x 3, y 7, 309 x 10).
    fillRounded(p, QRectF(2, 6, r.width() - 4, 12), 3, withAlpha(QColor(0, 0, 0), 110));
}

void paintButtonTray(P p, R r, T t)
{
    looks::well(p, r, t, 4);
}

void paintCheckBox(P p, R r, T t, bool checked)
{
    BoxLook look;
    look.radius = 3;
    look.top = t.sunken;
    look.bottom = mix(t.sunken, t.raised, 0.6);
    look.border = checked ? t.accent : t.rimLight;
    drawBox(p, r, look);
    if (checked) {
        // The tint is inset by 1 px so that it leaves the accent border alone, and it goes down
        // before the mark so that the mark stays on top.
        fillRounded(p, QRectF(r.adjusted(1, 1, -1, -1)), 2, withAlpha(t.accent, 40));
        glowStroke(p, glyphs::checkMark(r), t.accent, 2, 1.5);
    }
}

void paintLine(P p, R r, T t)
{
    // QRect::right() is the last column inside the picture, 140 for a width of 141.
    fadeLineH(p, 0, r.right(), 0, t.rim, 30);
}

void paintDropList(P p, R r, T t)
{
    // Background of an unfolded list: its rows are drawn transparent over it, 2 px in.
    fillRounded(p, QRectF(r), 3, vertical(QRectF(r), mix(t.sunken, t.panel, 0.6), t.sunken));
    // Two nested outlines, the light one on the edge and a dark one 1 px further in; the brackets
    // come last so that they lie over both.
    strokeRounded(p, r, 3, t.rimLight);
    strokeRounded(p, r.adjusted(1, 1, -1, -1), 2, QColor(0, 0, 0, 120));
    cornerBrackets(p, r, 6, 1, t.accent);
}

void paintListWithHeader(P p, R r, T t)
{
    // Header at y 3 (21 px high), list from y 25 down; both are drawn translucent over this.
    fillRounded(p, QRectF(r), 3, withAlpha(t.sunken, 200));
    // The header fills rows 3 to 23, the accent line below takes row 24, and the list starts at
    // 25. Insetting it by 1 px at the left and right keeps it off the rim.
    const QRect header(1, 3, r.width() - 2, 21);
    // Alpha 255 makes the header opaque, unlike the body fill under it.
    p.fillRect(header,
        vertical(QRectF(header), withAlpha(mix(t.raised, t.accentDeep, 0.35), 255), withAlpha(t.panel, 255)));
    p.fillRect(QRect(1, 24, r.width() - 2, 1), withAlpha(t.accent, 150));
    strokeRounded(p, r, 3, t.rim);
    fadeLineH(p, 3, r.right() - 3, 0, withAlpha(t.accent, 200), 30);
}

void paintButtonFrame(P p, R r, T t)
{
    // Strokes without a fill, so the middle stays clear for the button picture shown with the
    // frame.
    strokeRounded(p, r, 3, t.rim);
    cornerBrackets(p, r, 4, 1, withAlpha(t.accent, 200));
}

void paintAddButton(P p, R r, T t, bool lit)
{
    // The outer 2 px stay clear for the button frame drawn with it.
    looks::button(p, r.adjusted(2, 2, -2, -2), t, lit, 2);
    // The plus is placed from the full rectangle, not the inset one; both have the same centre. In
    // 21 px the centre is 10.5, so an arm of 9 runs from 6 to 15 and a thickness of 3 from 9 to
    // 12, all on whole pixels.
    looks::icon(p, glyphs::plus(r, 9, 3), t, lit);
}

void paintRecord(P p, R r, T t, bool lit)
{
    // QRectF gives the true centre, 9,9 for 18 px; the integer QRect::center() would give 8,8 and
    // shift the circle. Radius 8 plus half the pen reaches from 0.5 to 17.5, which just fits.
    const QPointF c = QRectF(r).center();
    p.setPen(QPen(lit ? t.danger : t.rimLight, 1));
    p.setBrush(withAlpha(t.sunken, 200));
    p.drawEllipse(c, 8, 8);
    QPainterPath dot;
    // The lit dot is half a pixel larger in radius, besides its glow and full danger colour.
    dot.addEllipse(c, lit ? 4.5 : 4, lit ? 4.5 : 4);
    if (lit)
        glowFill(p, dot, t.danger, 2);
    else
        p.fillPath(dot, mix(t.danger, t.panel, 0.35));
}

void paintStop(P p, R r, T t, bool lit)
{
    const QPointF c = QRectF(r).center();
    p.setPen(QPen(lit ? t.accent : t.rimLight, 1));
    p.setBrush(withAlpha(t.sunken, 200));
    p.drawEllipse(c, 8, 8);
    QPainterPath square;
    // Fixed coordinates for the 18 px picture: 5.5 to 12.5 is centred on 9, like the circle.
    square.addRoundedRect(QRectF(5.5, 5.5, 7, 7), 1, 1);
    looks::icon(p, square, t, lit);
}

// A strokeWidth of 0 means that shape is an outline to fill; above 0 it is a set of open lines to
// stroke, as for the scissors. The lit state also tints the whole button behind the icon.
void paintEditButton(P p, R r, T t, bool lit, const QPainterPath &shape, qreal strokeWidth)
{
    if (lit)
        fillRounded(p, QRectF(r), 3, withAlpha(t.accent, 36));
    if (strokeWidth > 0)
        looks::strokedIcon(p, shape, strokeWidth, t, lit);
    else
        looks::icon(p, shape, t, lit);
}

QPainterPath sheet(qreal x, qreal y)
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(x, y, 10, 12), 1.5, 1.5);
    QPainterPath inside;
    inside.addRect(x + 2, y + 2, 6, 8);
    // Taking the 6 x 8 inside out of the 10 x 12 sheet leaves a frame 2 px wide.
    return outline.subtracted(inside);
}

QPainterPath copyGlyph()
{
    // The front sheet, with a 1 px margin, hides the back one.
    QPainterPath margin;
    margin.addRoundedRect(QRectF(7, 6, 12, 14), 2, 2);
    // The margin is solid, so the back sheet is also removed where the front one is hollow and
    // cannot show through it. It spans 7 to 19 by 6 to 20, around a front sheet of 8 to 18 by 7 to
    // 19.
    return sheet(3, 3).subtracted(margin).united(sheet(8, 7));
}

void paintTextButton(P p, R r, T t, bool lit)
{
    looks::button(p, r, t, lit, 3);
}

void paintSwatchFrame(P p, R r, T t, bool selected)
{
    // Only the ring: the swatch colour shows through the middle.
    if (selected) {
        // The dark inner ring is inset by the width of the accent ring, 2 px here, and its radius
        // drops from 3 to 1 to keep the corners concentric.
        strokeRounded(p, r, 3, t.accent, 2);
        strokeRounded(p, r.adjusted(2, 2, -2, -2), 1, QColor(0, 0, 0, 200));
    } else {
        strokeRounded(p, r, 3, t.rimLight);
        strokeRounded(p, r.adjusted(1, 1, -1, -1), 2, QColor(0, 0, 0, 200));
    }
}

void paintColourBar(P p, R r, T)
{
    // Pixel-exact columns, so what the user sees is what a click picks.
    for (int x = 0; x < r.width(); ++x) {
        // Dividing by width - 1 makes the last column exactly 1: in 280 px, x 279 gives 279 / 279.
        // The width has to be at least 2.
        const QColor c = colourBarAt(qreal(x) / (r.width() - 1));
        p.fillRect(QRect(x, 0, 1, r.height()), c);
        // The edge rows are painted over the finished column, a lighter one on top and a darker
        // one at the bottom, which gives the bar some relief.
        p.fillRect(QRect(x, 0, 1, 1), mix(c, QColor(255, 255, 255), 0.25));
        p.fillRect(QRect(x, r.bottom(), 1, 1), mix(c, QColor(0, 0, 0), 0.4));
    }
}

} // namespace

// The engine and the function are set up on the first call and kept for later ones, since the bar
// asks once per column. The engine is declared first because the function value belongs to it;
// statics are destroyed in reverse order, so the engine outlives the value.
QColor colourBarAt(qreal pos)
{
    // The pages' own rule, evaluated here, so the picture shows exactly what a click picks.
    static QJSEngine engine;
    static const QJSValue colorAt = [] {
        // The rule is evaluated into the engine's global object, where colorAt is then looked up.
        // A rule that fails to evaluate ends the program through qFatal rather than producing
        // wrong colours.
        const QJSValue done = evaluateUiLibrary(engine, QStringLiteral(Q5_COLOR_STRIP_RULE));
        if (done.isError())
            qFatal("skingen: %s", qPrintable(done.toString()));
        return engine.globalObject().property(QStringLiteral("colorAt"));
    }();
    // The rule returns an array-like value with red, green and blue at indexes 0 to 2.
    const QJSValue rgb = colorAt.call({ QJSValue(double(pos)) });
    return QColor(rgb.property(0).toInt(), rgb.property(1).toInt(), rgb.property(2).toInt());
}

PictureList controlPictures()
{
    // A painter whose signature already matches Picture::paint is listed directly; the others are
    // wrapped to pass the state, the glyph or the corner radius.
    return {
        { "common/slider.png", { 151, 23 }, [](P p, R r, T t) { looks::field(p, r, t); } },
        { "common/slider_filler_0.png", { 21, 21 },
            [](P p, R r, T t) { paintSliderSegment(p, r, t, false); } },
        { "common/slider_filler_1.png", { 21, 21 },
            [](P p, R r, T t) { paintSliderSegment(p, r, t, true); } },
        { "common/slider11_base.png", { 315, 24 }, paintSlider11Base },
        { "common/slider11_filler_0.png", { 26, 10 },
            [](P p, R r, T t) { looks::ledCell(p, r, t, false, 2); } },
        { "common/slider11_filler_1.png", { 26, 10 },
            [](P p, R r, T t) { looks::ledCell(p, r, t, true, 2); } },
        { "common/btngroup4_base.png", { 311, 30 }, paintButtonTray },
        { "common/btngroup8_base.png", { 311, 50 }, paintButtonTray },
        { "common/btngroup_filler_0.png", { 74, 20 },
            [](P p, R r, T t) { looks::button(p, r, t, false, 2); } },
        { "common/btngroup_filler_1.png", { 74, 20 },
            [](P p, R r, T t) { looks::button(p, r, t, true, 2); } },
        { "common/chk_0.png", { 16, 16 }, [](P p, R r, T t) { paintCheckBox(p, r, t, false); } },
        { "common/chk_1.png", { 16, 16 }, [](P p, R r, T t) { paintCheckBox(p, r, t, true); } },
        { "common/line.png", { 141, 1 }, paintLine },
        { "common/filelist.png", { 151, 200 }, paintDropList },
        { "common/filelist_frame.png", { 143, 223 }, paintListWithHeader },
        { "common/btn_frame.png", { 21, 21 }, paintButtonFrame },
        { "common/add_0.png", { 21, 21 }, [](P p, R r, T t) { paintAddButton(p, r, t, false); } },
        { "common/add_1.png", { 21, 21 }, [](P p, R r, T t) { paintAddButton(p, r, t, true); } },
        { "common/record_0.png", { 18, 18 }, [](P p, R r, T t) { paintRecord(p, r, t, false); } },
        { "common/record_1.png", { 18, 18 }, [](P p, R r, T t) { paintRecord(p, r, t, true); } },
        { "common/stop_0.png", { 18, 18 }, [](P p, R r, T t) { paintStop(p, r, t, false); } },
        { "common/stop_1.png", { 18, 18 }, [](P p, R r, T t) { paintStop(p, r, t, true); } },
        { "common/delete_0.png", { 21, 21 },
            [](P p, R r, T t) { paintEditButton(p, r, t, false, glyphs::trash(r), 0); } },
        { "common/delete_1.png", { 21, 21 },
            [](P p, R r, T t) { paintEditButton(p, r, t, true, glyphs::trash(r), 0); } },
        { "common/cut_0.png", { 21, 21 },
            [](P p, R r, T t) { paintEditButton(p, r, t, false, glyphs::scissors(r), 1.5); } },
        { "common/cut_1.png", { 21, 21 },
            [](P p, R r, T t) { paintEditButton(p, r, t, true, glyphs::scissors(r), 1.5); } },
        { "common/paste_0.png", { 21, 21 },
            [](P p, R r, T t) { paintEditButton(p, r, t, false, glyphs::clipboard(r), 0); } },
        { "common/paste_1.png", { 21, 21 },
            [](P p, R r, T t) { paintEditButton(p, r, t, true, glyphs::clipboard(r), 0); } },
        { "common/copy_0.png", { 21, 21 },
            [](P p, R r, T t) { paintEditButton(p, r, t, false, copyGlyph(), 0); } },
        { "common/copy_1.png", { 21, 21 },
            [](P p, R r, T t) { paintEditButton(p, r, t, true, copyGlyph(), 0); } },
        { "common/btn_0.png", { 80, 24 }, [](P p, R r, T t) { paintTextButton(p, r, t, false); } },
        { "common/btn_1.png", { 80, 24 }, [](P p, R r, T t) { paintTextButton(p, r, t, true); } },
        { "common/palette_0.png", { 21, 21 }, [](P p, R r, T t) { paintSwatchFrame(p, r, t, false); } },
        { "common/palette_1.png", { 21, 21 }, [](P p, R r, T t) { paintSwatchFrame(p, r, t, true); } },
        { "common/colorbar.png", { 280, 14 }, paintColourBar },
        { "common/input_box.png", { 40, 23 }, [](P p, R r, T t) { looks::field(p, r, t); } },
    };
}
