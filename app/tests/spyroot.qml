// SPDX-License-Identifier: GPL-3.0-or-later
// A root document that records the calls the native side makes into it.
import QtQuick

Item {
    width: 1000
    height: 600
    property var calls: []
    property bool publishedBeforeCalls: true

    function note(name) {
        if (typeof ui_View === "undefined" || typeof ui_Follow === "undefined" || typeof ui_Ctl === "undefined")
            publishedBeforeCalls = false
        calls = calls.concat([name])
    }
    function initUI() { note("initUI") }
    function run() { note("run") }
    function zzzMorvane() { note("zzzMorvane") }
    function setProtectUI(interval) { note("setProtectUI(" + interval + ")") }
    function detectKeyboard(isDown, usbCode) { note("detectKeyboard(" + isDown + "," + usbCode + ")") }
    function detectMouse(isDown, code, x, y) { note("detectMouse(" + isDown + "," + code + "," + x + "," + y + ")") }
}
