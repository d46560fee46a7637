// SPDX-License-Identifier: GPL-3.0-or-later
// Key box showing an assigned key; a click clears it. While it has the keyboard focus (after the
// click, or by Tab) the next key pressed and released on the keyboard fills it: the owner passes
// the key events of input capture to detectKeyboard().
import QtQuick

Item {
    id: keyInput
    property int keycodeUSB: -1
    property string keyname: ""
    property string keynameDefault: "【 KEYS 】"
    property string keycancel: "╳"
    property bool isIn: false
    readonly property bool listening: activeFocus && enabled && visible
    // Key pressed while listening, taken when it is released (so a Shift+Tab out assigns nothing).
    property int pendingCode: -1
    signal clearKey
    signal keyCaptured(int usbCode)

    // Tab and Escape stay navigation keys.
    readonly property var navigationCodes: [0x2B, 0x29]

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

    function detectKeyboard(isDown, usbCode) {
        if (!listening || navigationCodes.indexOf(usbCode) >= 0) {
            pendingCode = -1
            return
        }
        if (isDown) {
            pendingCode = usbCode
            return
        }
        if (usbCode !== pendingCode)
            return
        pendingCode = -1
        setKeycodeUSB(usbCode)
        if (keycodeUSB === usbCode)
            keyCaptured(usbCode)
    }

    width: 65
    height: 23
    activeFocusOnTab: true
    onActiveFocusChanged: pendingCode = -1
    Accessible.role: Accessible.EditableText
    Accessible.name: keycodeUSB === -1 ? keynameDefault : keyname
    Accessible.description: "press a key"
    // While listening the keys belong to the capture, not to the window; Tab and Escape still work.
    Keys.onPressed: function(event) {
        if (event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab && event.key !== Qt.Key_Escape)
            event.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: mouseArea.containsMouse || keyInput.isIn || keyInput.listening ? globalSetting_color
                                                                                      : globalSetting_color_enable
    }
    Text {
        objectName: "keyText"
        anchors.centerIn: parent
        width: parent.width - 4
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font.family: "Arial"
        font.pixelSize: 10
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        color: keyInput.listening ? globalSetting_color : globalSetting_color_enable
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
            keyInput.forceActiveFocus()
            keyInput.clearKey()
        }
    }
    FocusRing {}
}
