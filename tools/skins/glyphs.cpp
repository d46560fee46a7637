// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs.h"

#include <QPolygonF>
#include <QTransform>
#include <cmath>

namespace glyphs {

namespace {

// Builds icon shapes as vector paths and leaves colour and painting to the caller. Some results
// are closed outlines meant to be filled, while cross(), scissors() and checkMark() contain open
// lines and need a stroke. QPainterPath fills by the odd-even rule by default, so overlapping
// parts are merged with united(), and addPath() or addRect() serves for parts that lie apart. Most
// small icons use fixed offsets from the box's top left corner and do not scale with it.
QPainterPath rect(qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

QPainterPath rounded(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath p;
    p.addRoundedRect(x, y, w, h, r, r);
    return p;
}

// Letter shapes on a 24 px cap height with 5 px stems.
QPainterPath letterQ()
{
    // Outer 24 px less an inner 14 px set in by 5 leaves the 5 px stem all round.
    QPainterPath ring = rounded(0, 0, 24, 24, 7).subtracted(rounded(5, 5, 14, 14, 2.5));
    QPainterPath tail;
    // The tail starts inside the ring and ends at x 26.5, 2.5 px past the letter's nominal width.
    tail.addPolygon(QPolygonF({ { 12, 13 }, { 17.5, 13 }, { 26.5, 24 }, { 21, 24 } }));
    tail.closeSubpath();
    return ring.united(tail).simplified();
}

QPainterPath letterFive()
{
    QPainterPath top = rect(0, 0, 20, 5);
    QPainterPath stem = rect(0, 0, 5, 14);
    QPainterPath bowlOuter;
    // The contour follows the outer edge of the bowl to the bottom left, then returns 5 px further
    // in, leaving the bowl open to the left. Its upper arm, y 9.5 to 14.5, overlaps the stem, so
    // the union joins them.
    bowlOuter.moveTo(0, 9.5);
    bowlOuter.lineTo(14, 9.5);
    bowlOuter.quadTo(20, 9.5, 20, 15.5);
    bowlOuter.lineTo(20, 18);
    bowlOuter.quadTo(20, 24, 14, 24);
    bowlOuter.lineTo(0, 24);
    bowlOuter.lineTo(0, 19);
    bowlOuter.lineTo(15, 19);
    bowlOuter.lineTo(15, 14.5);
    bowlOuter.lineTo(0, 14.5);
    bowlOuter.closeSubpath();
    return top.united(stem).united(bowlOuter).simplified();
}

} // namespace

QPainterPath wordmark(const QRectF &box)
{
    const qreal capHeight = 24, gap = 7, qWidth = 24, fiveWidth = 20;
    const qreal width = qWidth + gap + fiveWidth;
    // Rounding puts the letters on whole pixels, so their horizontal edges stay sharp; the slant
    // below moves points only sideways.
    const qreal x0 = std::round(box.center().x() - width / 2);
    const qreal y0 = std::round(box.center().y() - capHeight / 2);
    QPainterPath word = letterQ().translated(x0, y0);
    word.addPath(letterFive().translated(x0 + qWidth + gap, y0));
    const qreal slant = 0.2;
    const qreal midY = y0 + capHeight / 2;
    // Shears about the middle height so that the word stays centred: x becomes x - 0.2 * (y -
    // midY), which moves the top 2.4 px right and the baseline 2.4 px left.
    return QTransform(1, 0, -slant, 1, slant * midY, 0).map(word);
}

QPainterPath gear(const QPointF &centre, qreal radius)
{
    const int teeth = 8;
    const qreal root = radius * 0.72;
    QPolygonF outline;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = 2 * M_PI * i / teeth;
        const qreal half = M_PI / teeth;
        // Half-angles of a tooth at its tip and root. With 8 teeth, half is 22.5 degrees, so the
        // tip takes about 9.5 and the base 14 to each side; base has to stay below half or
        // neighbouring teeth would meet.
        const qreal tip = half * 0.42, base = half * 0.62;
        const auto at = [&](qreal r, qreal angle) {
            return QPointF(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        };
        outline << at(root, a - base) << at(radius, a - tip) << at(radius, a + tip) << at(root, a + base);
    }
    QPainterPath p;
    p.addPolygon(outline);
    p.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, radius * 0.34, radius * 0.34);
    return p.subtracted(hole);
}

// Two separate open lines, which show only when stroked.
QPainterPath cross(const QPointF &centre, qreal half)
{
    QPainterPath p;
    p.moveTo(centre + QPointF(-half, -half));
    p.lineTo(centre + QPointF(half, half));
    p.moveTo(centre + QPointF(half, -half));
    p.lineTo(centre + QPointF(-half, half));
    return p;
}

QPainterPath keycap(const QRectF &b)
{
    // A cap seen from above: 2 px rim and its top face, set towards the back.
    QPainterPath cap
        = rounded(b.x() + 3, b.y() + 3, 20, 20, 4).subtracted(rounded(b.x() + 5, b.y() + 5, 16, 16, 2.5));
    // The face leaves 3 px to the rim at the left and right, 2 above and 5 below, which makes it
    // look set back.
    cap.addPath(rounded(b.x() + 8, b.y() + 7, 10, 9, 2));
    return cap;
}

QPainterPath macroLoop(const QRectF &b)
{
    const QPointF c = b.center();
    const qreal r = 9;
    // A nearly closed ring with an arrow head: a repeating sequence, with a play mark inside.
    QPainterPath ring;
    ring.addEllipse(c, r + 1.25, r + 1.25);
    QPainterPath innerRing;
    innerRing.addEllipse(c, r - 1.25, r - 1.25);
    ring = ring.subtracted(innerRing);
    QPainterPath gap;
    // This wedge from the centre reaches beyond the ring's outer radius of 10.25, so it cuts right
    // through, from 45 down to about 12 degrees above the horizontal on the right.
    gap.addPolygon(QPolygonF({ c, c + QPointF(14, -14), c + QPointF(14, -3) }));
    gap.closeSubpath();
    ring = ring.subtracted(gap);
    // Screen y grows downwards, so the negative angle points up and right, to the edge of the gap
    // where the arrow head sits.
    const qreal a = -M_PI / 4;
    const QPointF tip = c + QPointF(r * std::cos(a), r * std::sin(a));
    QPainterPath head;
    head.addPolygon(
        QPolygonF({ tip + QPointF(-4.5, -2.5), tip + QPointF(3.5, -3.5), tip + QPointF(1.5, 4.5) }));
    head.closeSubpath();
    QPainterPath play;
    play.addPolygon(QPolygonF({ c + QPointF(-3, -4.5), c + QPointF(4.5, 0), c + QPointF(-3, 4.5) }));
    play.closeSubpath();
    QPainterPath all = ring.united(head);
    all.addPath(play);
    return all;
}

// Angles follow Qt: degrees, counter-clockwise from three o'clock. For a start of 30 and a span of
// 60, the outer arc runs from 30 to 90 and the inner one back from 90 to 30.
QPainterPath ringSegment(const QPointF &centre, qreal outer, qreal inner, qreal startDeg, qreal spanDeg)
{
    QPainterPath p;
    const QRectF o(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF i(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    // Starts the path on the arc; otherwise arcTo would first draw a line from the origin.
    p.arcMoveTo(o, startDeg);
    p.arcTo(o, startDeg, spanDeg);
    // arcTo joins the two arcs with a straight line, and closing the path adds the other radial
    // edge.
    p.arcTo(i, startDeg + spanDeg, -spanDeg);
    p.closeSubpath();
    return p;
}

QPainterPath plus(const QRectF &b, qreal arm, qreal thickness)
{
    const QPointF c = b.center();
    QPainterPath p = rect(c.x() - arm / 2, c.y() - thickness / 2, arm, thickness);
    // United, because the bars cross and an odd-even fill would leave a hole in the middle.
    return p.united(rect(c.x() - thickness / 2, c.y() - arm / 2, thickness, arm));
}

QPainterPath trash(const QRectF &b)
{
    const qreal x = b.x(), y = b.y();
    QPainterPath p = rect(x + 5, y + 5, 11, 2);
    // Removing the 3 x 1 slot turns the block into a small handle on the lid.
    p = p.united(rect(x + 8, y + 3, 5, 2).subtracted(rect(x + 9, y + 4, 3, 1)));
    // The cut starts at the body's top edge, leaving a bin open upwards with walls and floor 2 px
    // thick.
    QPainterPath body = rect(x + 6, y + 8, 9, 10).subtracted(rect(x + 8, y + 8, 5, 8));
    p = p.united(body);
    return p.united(rect(x + 10, y + 10, 1, 5));
}

QPainterPath scissors(const QRectF &b)
{
    const qreal x = b.x(), y = b.y();
    QPainterPath p;
    p.addEllipse(QPointF(x + 6.5, y + 15.5), 2.6, 2.6);
    p.addEllipse(QPointF(x + 14.5, y + 15.5), 2.6, 2.6);
    // Each blade runs from one ring to the opposite top side, so the two cross at x + 10.5, the
    // middle of a 21 px box.
    p.moveTo(x + 8.3, y + 13.3);
    p.lineTo(x + 14.2, y + 3.5);
    p.moveTo(x + 12.7, y + 13.3);
    p.lineTo(x + 6.8, y + 3.5);
    return p;
}

QPainterPath clipboard(const QRectF &b)
{
    const qreal x = b.x(), y = b.y();
    QPainterPath board = rounded(x + 4, y + 4, 13, 15, 2).subtracted(rect(x + 6, y + 6, 9, 11));
    board = board.united(rounded(x + 7, y + 2, 7, 4, 1));
    // The three text lines lie inside the hollow board without touching it, so they can be added
    // without a union.
    board.addRect(x + 8, y + 9, 5, 1);
    board.addRect(x + 8, y + 11, 5, 1);
    board.addRect(x + 8, y + 13, 3, 1);
    return board;
}

QPainterPath checkMark(const QRectF &b)
{
    QPainterPath p;
    p.moveTo(b.x() + 3.5, b.y() + 8.2);
    p.lineTo(b.x() + 6.6, b.y() + 11.3);
    p.lineTo(b.x() + 12.5, b.y() + 4.8);
    return p;
}

// The box supplies only the centre; the body is a fixed 112 x 170. The curves run clockwise from
// the top centre, and the left half mirrors the right, so a change to one side needs its
// counterpart on the other.
QPainterPath mouseBody(const QRectF &b)
{
    const QPointF c = b.center();
    const qreal w = 112, h = 170;
    QPainterPath p;
    p.moveTo(c.x(), c.y() - h / 2);
    p.cubicTo(
        c.x() + w * 0.52, c.y() - h / 2, c.x() + w / 2, c.y() - h * 0.05, c.x() + w * 0.47, c.y() + h * 0.22);
    p.cubicTo(c.x() + w * 0.44, c.y() + h * 0.48, c.x() + w * 0.2, c.y() + h / 2, c.x(), c.y() + h / 2);
    p.cubicTo(c.x() - w * 0.2, c.y() + h / 2, c.x() - w * 0.44, c.y() + h * 0.48, c.x() - w * 0.47,
        c.y() + h * 0.22);
    p.cubicTo(c.x() - w / 2, c.y() - h * 0.05, c.x() - w * 0.52, c.y() - h / 2, c.x(), c.y() - h / 2);
    p.closeSubpath();
    return p;
}

} // namespace glyphs
