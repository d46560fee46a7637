// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// Outlines of the icons and the wordmark, built from geometry so that they come out the same on
// every machine (no fonts involved). Coordinates are in pixels of the picture they go into.
namespace glyphs {

QPainterPath wordmark(const QRectF &box); // "Q5", italic, centred in box
QPainterPath gear(const QPointF &centre, qreal radius);
QPainterPath cross(const QPointF &centre, qreal half); // centre line of an "x"; stroke it
QPainterPath keycap(const QRectF &box); // function menu: key assignment
QPainterPath macroLoop(const QRectF &box); // function menu: macros
QPainterPath ringSegment(const QPointF &centre, qreal outer, qreal inner, qreal startDeg, qreal spanDeg);
QPainterPath plus(const QRectF &box, qreal arm, qreal thickness);
QPainterPath trash(const QRectF &box);
QPainterPath scissors(const QRectF &box); // centre lines; stroke it
QPainterPath clipboard(const QRectF &box);
QPainterPath checkMark(const QRectF &box); // centre line; stroke it
QPainterPath mouseBody(const QRectF &box);

} // namespace glyphs
