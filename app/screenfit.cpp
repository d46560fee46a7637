// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenfit.h"

#include <algorithm>
#include <cmath>

// Shrinks the layout by the tighter of its width and height ratios and moves it inside the area;
// an empty layout or area leaves size and position unchanged.
ScreenFit fitToScreen(const QSize &layout, const QRect &available, const QPoint &position)
{
    ScreenFit fit;
    if (layout.isEmpty() || available.isEmpty()) {
        fit.geometry = QRect(position, layout);
        return fit;
    }
    fit.scale = std::min(
        { 1.0, double(available.width()) / layout.width(), double(available.height()) / layout.height() });
    // Rounded down, so the scaled window is never a pixel larger than the area.
    const QSize size(
        int(std::floor(layout.width() * fit.scale)), int(std::floor(layout.height() * fit.scale)));
    // The size never exceeds the area, so the bounds stay in the order std::clamp requires: 750
    // wide in 1920 from 0 allows x from 0 to 1170.
    const int x
        = std::clamp(position.x(), available.left(), available.left() + available.width() - size.width());
    const int y
        = std::clamp(position.y(), available.top(), available.top() + available.height() - size.height());
    fit.geometry = QRect(QPoint(x, y), size);
    return fit;
}
