// SPDX-License-Identifier: GPL-3.0-or-later
// Left/right direction selector: a row of three cells of which only right (1) and left (2) react.
import QtQuick

Item {
    id: steeringWheel
    property int currentIndex: 1
    property int textSize: 12
    property color textColor: "#000000"
    signal wheelClicked(int index)

    function setCurIndex(index) { currentIndex = index }
    function getCurIndex() { return currentIndex }

    function choose(index) {
        currentIndex = index
        wheelClicked(index)
    }

    width: 61
    height: 61
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: currentIndex === 2 ? "◄" : "►"
    Keys.onLeftPressed: choose(2)
    Keys.onRightPressed: choose(1)

    // Centre, right, left, top, bottom; only right (1) and left (2) react.
    Repeater {
        model: [
            { x: 20, y: 20, index: 0, glyph: "" },
            { x: 40, y: 20, index: 1, glyph: "►" },
            { x: 0, y: 20, index: 2, glyph: "◄" },
            { x: 20, y: 0, index: 0, glyph: "" },
            { x: 20, y: 40, index: 0, glyph: "" }
        ]
        delegate: Item {
            id: cell
            required property var modelData
            readonly property int cellIndex: modelData.index
            readonly property bool reacts: cellIndex > 0
            x: modelData.x
            y: modelData.y
            width: 21
            height: 21
            // Up and down lead nowhere: no cell is drawn there, so nothing looks clickable in vain.
            visible: modelData.y === 20
            Image {
                anchors.fill: parent
                source: cell.reacts && (cellMouse.containsMouse || steeringWheel.currentIndex === cell.cellIndex)
                        ? skin.sliderFiller1 : skin.sliderFiller0
            }
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                font.family: "Arial"
                font.bold: true
                font.pixelSize: steeringWheel.textSize
                color: steeringWheel.textColor
                text: cell.modelData.glyph
            }
            MouseArea {
                id: cellMouse
                anchors.fill: parent
                enabled: cell.reacts
                hoverEnabled: true
                onClicked: steeringWheel.choose(cell.cellIndex)
            }
        }
    }
    FocusRing {}
}
