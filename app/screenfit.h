// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where and how large the window goes on a screen: the whole layout scaled down (never up) so it
// fits the available area, then moved inside that area.
struct ScreenFit {
    double scale = 1.0;
    QRect geometry;
};

ScreenFit fitToScreen(const QSize &layout, const QRect &available, const QPoint &position);
