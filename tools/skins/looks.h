// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "skintheme.h"

#include <QPainter>
#include <QRect>

// The recurring surfaces of a skin, in the skin's colours. Text is drawn over buttons, fields and
// panels by the documents in the highlight or normal colour, so these stay dark and calm; the lit
// state is told by the accent border and a faint accent tint, not by a bright fill.
namespace looks {

void button(QPainter &p, const QRect &r, const SkinTheme &t, bool lit, qreal radius = 3);
void field(QPainter &p, const QRect &r, const SkinTheme &t, qreal radius = 3);
void well(QPainter &p, const QRect &r, const SkinTheme &t, qreal radius = 3);
void panel(QPainter &p, const QRect &r, const SkinTheme &t, int alpha, qreal radius = 6);
// A lit segment or cell: the one place where the accent fills an area.
void ledCell(QPainter &p, const QRect &r, const SkinTheme &t, bool lit, qreal radius = 2);
// An icon: dim glyph colour when idle, accent with a halo when lit.
void icon(QPainter &p, const QPainterPath &shape, const SkinTheme &t, bool lit);
void strokedIcon(QPainter &p, const QPainterPath &line, qreal width, const SkinTheme &t, bool lit);

} // namespace looks
