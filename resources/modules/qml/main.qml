// SPDX-License-Identifier: GPL-3.0-or-later
// Minimal root document: the entry points the native side calls, until the full UI lands.
import QtQuick

Item {
    id: mainIten
    width: 1000
    height: 600
    visible: false

    property int initCount: 0
    property int runCount: 0
    signal msg_KB(bool isDown, int usbCode)

    function initUI() { initCount++ }
    function run() { runCount++; visible = true }
    function zzzMorvane() { }
    function setProtectUI(interval) {
        busy.visible = true
        ui_View.setEnabled(false)
        protectTimer.interval = interval === undefined ? 1000 : interval
        protectTimer.restart()
    }
    function detectKeyboard(isDown, usbCode) { msg_KB(isDown, usbCode) }
    function detectMouse(isDown, code, x, y) { }

    Rectangle { anchors.fill: parent; color: "#101418" }
    Text {
        id: busy
        anchors.centerIn: parent
        visible: false
        color: "#00ffff"
        font.pixelSize: 14
        text: "LOADING ......"
    }
    Timer {
        id: protectTimer
        onTriggered: { ui_View.setEnabled(true); busy.visible = false }
    }
}
