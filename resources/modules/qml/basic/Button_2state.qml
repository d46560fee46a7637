// SPDX-License-Identifier: GPL-3.0-or-later
// Image button: source1 while hovered, source0 otherwise; faded while pressed or disabled.
import QtQuick

Item {
    id: button
    property url source0: ""
    property url source1: ""
    property alias mouse: mouseArea
    signal clicked

    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    opacity: (!enabled || mouseArea.pressed) ? 0.2 : 1.0

    Image {
        id: face
        anchors.fill: parent
        source: button.enabled && mouseArea.containsMouse ? button.source1 : button.source0
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            ui_View.playMedia_Index(0x04)
            button.clicked()
        }
    }
}
