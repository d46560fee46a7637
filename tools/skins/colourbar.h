// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// Colour of the colour bar at relative position pos (0 … 1): black, red, yellow, green, cyan,
// blue, magenta, white, black in eight equal bands, as the pages decode a click on it.
QColor colourBarAt(qreal pos);
