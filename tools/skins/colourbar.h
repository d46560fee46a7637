// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// Colour of the colour bar at relative position pos (0 … 1), by the pages' own rule
// (ui/modules/qml/basic/ColorStrip.js).
QColor colourBarAt(qreal pos);
