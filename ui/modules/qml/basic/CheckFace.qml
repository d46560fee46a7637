// SPDX-License-Identifier: GPL-3.0-or-later
// Look shared by Checkbox and RadioButton: the check picture with its caption 5 px to the right.
// Tab reaches it; Enter, Return and Space act as a click.
import QtQuick

Item {
    id: face
    property bool isSelect: false
    property string chkStr: ""
    signal activated

    function activate() {
        ui_View.playMedia_Index(0x04)
        face.activated()
    }

    width: mark.width + caption.implicitWidth + 5
    height: Math.max(mark.height, caption.implicitHeight)
    opacity: (!enabled || mouseArea.pressed) ? 0.2 : 1.0
    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: chkStr
    Accessible.checkable: true
    Accessible.checked: isSelect
    Accessible.onPressAction: activate()
    Accessible.onToggleAction: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
    Keys.onSpacePressed: activate()

    Image {
        id: mark
        width: 16
        height: 16
        anchors.verticalCenter: parent.verticalCenter
        source: face.isSelect ? skin.chk1 : skin.chk0
    }
    LookText {
        id: caption
        x: mark.width + 5
        anchors.verticalCenter: parent.verticalCenter
        lit: true
        text: face.chkStr
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onClicked: face.activate()
    }
    FocusRing {}
}
