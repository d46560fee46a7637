// SPDX-License-Identifier: GPL-3.0-or-later
// Left/right direction selector drawn as a cross of five cells; only right (1) and left (2) react.
import QtQuick

Item {
    id: wheel
    property int currentIndex: 1
    property int textSize: 12
    property color textColor: "#000000"
    signal wheelClicked(int index)

    function setCurIndex(index) { currentIndex = index }
    function getCurIndex() { return currentIndex }

    width: 61
    height: 61

    component Cell: Item {
        id: cell
        property int index: -1
        property string glyph: ""
        readonly property bool reacts: index > 0
        width: 21
        height: 21
        Image {
            anchors.fill: parent
            source: cell.reacts && (cellMouse.containsMouse || wheel.currentIndex === cell.index)
                    ? sourceSliderFiller1 : sourceSliderFiller0
        }
        Text {
            anchors.centerIn: parent
            font.family: "Arial"
            font.bold: true
            font.pixelSize: wheel.textSize
            color: wheel.textColor
            text: cell.glyph
        }
        MouseArea {
            id: cellMouse
            anchors.fill: parent
            enabled: cell.reacts
            hoverEnabled: true
            onClicked: {
                wheel.currentIndex = cell.index
                wheel.wheelClicked(cell.index)
            }
        }
    }

    Cell { x: 20; y: 20 }
    Cell { x: 40; y: 20; index: 1; glyph: "►" }
    Cell { x: 0; y: 20; index: 2; glyph: "◄" }
    Cell { x: 20; y: 0 }
    Cell { x: 20; y: 40 }
}
