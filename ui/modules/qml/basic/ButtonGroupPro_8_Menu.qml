// SPDX-License-Identifier: GPL-3.0-or-later
// One cell of the value menu of ButtonGroupPro_8.
import QtQuick

Rectangle {
    id: cell
    property int value: 0
    property int index: -1
    signal clicked

    width: 46
    height: 16
    color: "#000000"
    radius: 3
    border.width: 1
    border.color: mouseArea.containsMouse ? globalSetting_color : globalSetting_color_enable

    LookText {
        anchors.centerIn: parent
        font.pixelSize: 11
        lit: mouseArea.containsMouse
        text: cell.value > 0 ? cell.value : "×"
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: cell.clicked()
    }
}
