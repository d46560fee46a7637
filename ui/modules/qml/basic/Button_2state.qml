// SPDX-License-Identifier: GPL-3.0-or-later
// Image button: source1 while hovered, source0 otherwise; faded while pressed or disabled.
// Tab reaches it; Enter, Return and Space click it.
import QtQuick

Item {
    id: button
    property url source0: ""
    property url source1: ""
    property alias mouse: mouseArea
    // What a screen reader says for it: the shown text, or what the picture stands for.
    property string accessibleName: ""
    signal clicked

    function activate() {
        ui_View.playMedia_Index(0x04)
        button.clicked()
    }

    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    opacity: (!enabled || mouseArea.pressed) ? 0.2 : 1.0
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
    Keys.onSpacePressed: activate()

    Image {
        id: face
        anchors.fill: parent
        source: button.enabled && mouseArea.containsMouse ? button.source1 : button.source0
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.activate()
    }
    FocusRing {}
}
