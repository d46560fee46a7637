// SPDX-License-Identifier: GPL-3.0-or-later
// The rounded box of the macro and backlight pages, which sit 46 px down in the page area: it keeps
// clear of the area's border and corner brackets instead of running over them.
import QtQuick
import "../basic"

BandedImage {
    x: 8
    width: 759 - 16
    height: 396 - 8
    topBand: 2
    source: skin.fnCommonBackground
    bands: skin.fnCommonBands
}
