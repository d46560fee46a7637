// SPDX-License-Identifier: GPL-3.0-or-later
// Key box showing an assigned key; a click clears it.
import QtQuick

Item {
    id: keyInput
    property int keycodeUSB: -1
    property string keyname: ""
    property string keynameDefault: "【 KEYS 】"
    property string keycancel: "╳"
    property bool isIn: false
    signal clearKey

    function setKeycodeUSB(keycode) {
        var name = _KeyCodeString.keycodeTostr(keycode)
        if (name === undefined) {
            keycodeUSB = -1
            keyname = ""
        } else {
            keycodeUSB = keycode
            keyname = name
        }
    }

    width: 65
    height: 23

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: mouseArea.containsMouse || keyInput.isIn ? globalSetting_color : globalSetting_color_enable
    }
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 4
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        font.family: "Arial"
        font.pixelSize: 10
        color: globalSetting_color_enable
        opacity: mouseArea.pressed ? 0.5 : 1.0
        text: mouseArea.containsMouse ? keyInput.keycancel
                                      : keyInput.keycodeUSB === -1 ? keyInput.keynameDefault : keyInput.keyname
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            keyInput.keycodeUSB = -1
            keyInput.clearKey()
        }
    }
}
