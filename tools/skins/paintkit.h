// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBrush>
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

// Drawing primitives shared by all pictures. Strokes are placed on half pixels so that 1 px lines
// land on exactly one pixel row or column: the pictures are shown 1:1 and must stay sharp.
namespace paintkit {

QColor withAlpha(QColor c, int alpha);
QColor mix(const QColor &a, const QColor &b, qreal t);
QColor lighter(const QColor &c, int percent);

// The rectangle whose outline, stroked with width w, covers exactly the outer w pixels of r.
QRectF strokeRect(const QRect &r, qreal w = 1.0);
QLinearGradient vertical(const QRectF &r, const QColor &top, const QColor &bottom);
QLinearGradient horizontal(const QRectF &r, const QColor &left, const QColor &right);

void fillRounded(QPainter &p, const QRectF &r, qreal radius, const QBrush &brush);
void strokeRounded(QPainter &p, const QRect &r, qreal radius, const QColor &c, qreal w = 1.0);

// A filled box: vertical gradient, 1 px border and a faint sheen line under its top edge.
struct BoxLook {
    QColor top;
    QColor bottom;
    QColor border;
    QColor sheen; // invalid: no sheen
    qreal radius = 3;
};
void drawBox(QPainter &p, const QRect &r, const BoxLook &look);

// A 1 px horizontal line whose alpha fades to zero at both ends over `fade` pixels.
void fadeLineH(QPainter &p, int x0, int x1, int y, const QColor &c, int fade);
void fadeLineV(QPainter &p, int x, int y0, int y1, const QColor &c, int fade);

// L-shaped marks in the four corners of r, `length` long and `thickness` thick.
void cornerBrackets(QPainter &p, const QRect &r, int length, int thickness, const QColor &c);

// Soft halo around a path made of wide, faint strokes (no scaling, so the core stays sharp).
void halo(QPainter &p, const QPainterPath &path, const QColor &c, qreal reach, int strength = 60);
void glowStroke(QPainter &p, const QPainterPath &path, const QColor &c, qreal width, qreal reach = 3);
void glowFill(QPainter &p, const QPainterPath &path, const QColor &c, qreal reach = 3);

} // namespace paintkit
