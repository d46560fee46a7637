// SPDX-License-Identifier: GPL-3.0-or-later
// Field that captures the next key event after a click (or Enter or Space while it has the focus).
import QtQuick

Item {
    id: keyInput
    property bool isSelect: false
    property int tmpKeycodeUSB: 0
    property string tmpKeyString: ""
    property alias text: caption
    // Captions; the owner may pass translated ones.
    property string emptyCaption: "KEY【 PRESS ANY 】"
    property string keyCaption: "KEY"
    signal inputComplete(int usbCode)

    // A field switched on from the keyboard ignores the Enter or Space that did it: input capture
    // may report that key after the window has.
    property double keyActivatedAt: 0
    readonly property var activationCodes: [0x28, 0x58, 0x2C]

    function toggleListening() {
        tmpKeycodeUSB = 0
        tmpKeyString = ""
        isSelect = !isSelect
    }

    function detectKeyboard(isDown, usbCode) {
        if (!isSelect)
            return
        if (activationCodes.indexOf(usbCode) >= 0 && Date.now() - keyActivatedAt < 500)
            return
        setKeycodeUSB(usbCode)
        inputComplete(usbCode)
    }

    function setKeycodeUSB(keycode) {
        isSelect = false
        var name = keycode < 0 ? undefined : _KeyCodeString.keycodeTostr(keycode)
        if (name === undefined) {
            tmpKeycodeUSB = 0
            tmpKeyString = ""
        } else {
            tmpKeycodeUSB = keycode
            tmpKeyString = name
        }
    }

    width: 151
    height: 23
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: caption.text
    Accessible.onPressAction: toggleListening()
    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            keyActivatedAt = Date.now()
            toggleListening()
            event.accepted = true
        }
    }

    Image {
        anchors.fill: parent
        source: skin.slider
    }
    LookText {
        id: caption
        anchors.centerIn: parent
        width: Math.min(implicitWidth, keyInput.width - 8)
        horizontalAlignment: Text.AlignHCenter
        lit: keyInput.isSelect || mouseArea.containsMouse
        text: keyInput.tmpKeycodeUSB === 0 ? keyInput.emptyCaption : keyInput.keyCaption + " 【 " + keyInput.tmpKeyString + " 】"
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: keyInput.toggleListening()
    }
    FocusRing {}
}
