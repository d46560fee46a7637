// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line face of the drop-down controls: the chosen text at the left, "▼" at the right.
import QtQuick

Item {
    id: face
    property string text: ""
    signal clicked

    width: 151
    height: 23

    Image {
        anchors.fill: parent
        source: skin.slider
    }
    LookText {
        x: 10
        width: arrow.x - x - 4
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        lit: mouseArea.containsMouse
        text: face.text
    }
    Text {
        textFormat: Text.PlainText
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        font.family: "Arial"
        font.pixelSize: globalSetting_size
        font.bold: true
        color: mouseArea.containsMouse ? globalSetting_color : globalSetting_color_enable
        text: "▼"
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: face.clicked()
    }
}
