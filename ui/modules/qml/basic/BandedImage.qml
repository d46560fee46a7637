// SPDX-License-Identifier: GPL-3.0-or-later
// A wide panel picture kept small: every row of its middle is one colour but for a few at its top
// and bottom, so it comes as its sides (the side columns and one middle column, stretched between
// them without smoothing, which gives back the whole row) and its bands (those rows whole, the top
// ones above the bottom ones). Shown 1:1, it is the panel pixel for pixel.
import QtQuick

Item {
    id: panel
    property url source
    property url bands
    property int border: 16
    property int topBand: 1
    property int bottomBand: 1

    BorderImage {
        anchors.fill: parent
        smooth: false
        border { left: panel.border; right: panel.border }
        source: panel.source
    }
    Image {
        width: panel.width
        height: panel.topBand
        visible: panel.topBand > 0
        source: visible ? panel.bands : ""
        sourceClipRect: Qt.rect(0, 0, width, height)
    }
    Image {
        y: panel.height - height
        width: panel.width
        height: panel.bottomBand
        visible: panel.bottomBand > 0
        source: visible ? panel.bands : ""
        sourceClipRect: Qt.rect(0, panel.topBand, width, height)
    }
}
