// SPDX-License-Identifier: GPL-3.0-or-later
// Look shared by Checkbox and RadioButton: the check picture with its caption 5 px to the right.
import QtQuick

Item {
    id: face
    property bool isSelect: false
    property string chkStr: ""
    signal activated

    width: mark.width + caption.implicitWidth + 5
    height: Math.max(mark.height, caption.implicitHeight)
    opacity: (!enabled || mouseArea.pressed) ? 0.2 : 1.0

    Image {
        id: mark
        width: 16
        height: 16
        anchors.verticalCenter: parent.verticalCenter
        source: face.isSelect ? sourceCHK1 : sourceCHK0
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
        onClicked: {
            ui_View.playMedia_Index(0x04)
            face.activated()
        }
    }
}
