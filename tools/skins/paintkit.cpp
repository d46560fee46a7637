// SPDX-License-Identifier: GPL-3.0-or-later
#include "paintkit.h"

#include <QPen>
#include <algorithm>
#include <cmath>

namespace paintkit {

// Colour helpers compute values, the fill and stroke helpers paint with them, and drawBox and the
// glow functions stack those into finished looks. Whatever sets a pen or brush saves and restores
// the painter, so callers never have to reset it. Integer rectangles follow QRect, whose right()
// and bottom() are the last pixel inside, which is why the code adds 1 wherever it needs the far
// edge.
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(std::clamp(alpha, 0, 255));
    return c;
}

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    // Rounds to the nearest step: 28 towards 0 at 0.42 is 16.24, so 16. Keep t within 0 to 1,
    // since a channel outside 0 to 255 makes the QColor invalid.
    const auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
        channel(a.alpha(), b.alpha()));
}

QColor lighter(const QColor &c, int percent)
{
    // The white carries c's own alpha, so only the colour moves and the transparency stays.
    return mix(c, QColor(255, 255, 255, c.alpha()), percent / 100.0);
}

QRectF strokeRect(const QRect &r, qreal w)
{
    // A pen is centred on its outline, so half its width goes inward: 10 px at 0 with w = 1
    // becomes 0.5 to 9.5, and the stroke fills pixels 0 and 9 exactly.
    return QRectF(r).adjusted(w / 2, w / 2, -w / 2, -w / 2);
}

QLinearGradient vertical(const QRectF &r, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

QLinearGradient horizontal(const QRectF &r, const QColor &left, const QColor &right)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, left);
    g.setColorAt(1, right);
    return g;
}

void fillRounded(QPainter &p, const QRectF &r, qreal radius, const QBrush &brush)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
    p.restore();
}

void strokeRounded(QPainter &p, const QRect &r, qreal radius, const QColor &c, qreal w)
{
    p.save();
    p.setPen(QPen(c, w));
    p.setBrush(Qt::NoBrush);
    const QRectF s = strokeRect(r, w);
    // The outline runs w / 2 inside r, so its radius shrinks equally and the outer edge keeps the
    // requested curve: radius 3 with w = 1 gives 2.5.
    const qreal inner = std::max<qreal>(0, radius - w / 2);
    if (inner > 0)
        p.drawRoundedRect(s, inner, inner);
    else
        p.drawRect(s);
    p.restore();
}

void drawBox(QPainter &p, const QRect &r, const BoxLook &look)
{
    fillRounded(p, QRectF(r), look.radius, vertical(QRectF(r), look.top, look.bottom));
    if (look.sheen.isValid()) {
        // Insetting by the rounded-up radius keeps the sheen clear of the curved corners. Square
        // boxes get no inset but still fade over 2 px.
        const int inset = int(std::ceil(look.radius));
        fadeLineH(p, r.left() + inset, r.right() - inset, r.top() + 1, look.sheen, std::max(2, inset));
    }
    // Stroked last so that fill and sheen cannot cover the border.
    strokeRounded(p, r, look.radius, look.border);
}

void fadeLineH(QPainter &p, int x0, int x1, int y, const QColor &c, int fade)
{
    // Insets can cross in a tiny box: 6 px wide with inset 4 gives x1 three less than x0, and
    // nothing is drawn.
    if (x1 < x0)
        return;
    const qreal len = x1 - x0 + 1;
    QLinearGradient g(QPointF(x0, 0), QPointF(x1 + 1, 0));
    // Capped at half so the two inner stops cannot cross. A 40 px line with fade 10 has them at
    // 0.25 and 0.75; with fade 140 both meet at 0.5 and the line peaks in the middle.
    const qreal f = std::min<qreal>(0.5, fade / len);
    g.setColorAt(0, withAlpha(c, 0));
    g.setColorAt(f, c);
    g.setColorAt(1 - f, c);
    g.setColorAt(1, withAlpha(c, 0));
    p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), g);
}

// The same fade as fadeLineH with the axes swapped; change both together.
void fadeLineV(QPainter &p, int x, int y0, int y1, const QColor &c, int fade)
{
    if (y1 < y0)
        return;
    const qreal len = y1 - y0 + 1;
    QLinearGradient g(QPointF(0, y0), QPointF(0, y1 + 1));
    const qreal f = std::min<qreal>(0.5, fade / len);
    g.setColorAt(0, withAlpha(c, 0));
    g.setColorAt(f, c);
    g.setColorAt(1 - f, c);
    g.setColorAt(1, withAlpha(c, 0));
    p.fillRect(QRect(x, y0, 1, y1 - y0 + 1), g);
}

void cornerBrackets(QPainter &p, const QRect &r, int length, int thickness, const QColor &c)
{
    const int l = r.left(), t = r.top(), rr = r.right() + 1, b = r.bottom() + 1;
    const QRect marks[] = {
        { l, t, length, thickness },
        { l, t, thickness, length },
        { rr - length, t, length, thickness },
        { rr - thickness, t, thickness, length },
        { l, b - thickness, length, thickness },
        { l, b - length, thickness, length },
        { rr - length, b - thickness, length, thickness },
        { rr - thickness, b - length, thickness, length },
    };
    for (const QRect &m : marks)
        p.fillRect(m, c);
}

void halo(QPainter &p, const QPainterPath &path, const QColor &c, qreal reach, int strength)
{
    // Layers of growing width: a point closer to the path lies under more of them, so the halo
    // fades outward.
    p.save();
    p.setBrush(Qt::NoBrush);
    const int steps = std::max(1, int(std::ceil(reach)));
    // The strength is shared among the layers: 60 with an opaque colour and reach 3 gives three
    // layers of alpha 20. The division truncates, so more layers than strength would paint
    // nothing.
    const int alpha = strength * c.alpha() / 255 / steps;
    for (int i = steps; i >= 1; --i) {
        // Half of a stroke falls on each side of the path, so width 2i reaches i px outward.
        p.setPen(QPen(withAlpha(c, alpha), 2.0 * i, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.restore();
}

void glowStroke(QPainter &p, const QPainterPath &path, const QColor &c, qreal width, qreal reach)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The halo follows the outline of the stroked line, not its centre, so its reach counts from
    // the visible edge.
    const QPainterPath outline = stroker.createStroke(path);
    halo(p, outline, c, reach);
    p.save();
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void glowFill(QPainter &p, const QPainterPath &path, const QColor &c, qreal reach)
{
    // The halo's strokes also spread inward; the solid fill painted afterwards covers that half.
    halo(p, path, c, reach);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
    p.restore();
}

} // namespace paintkit
