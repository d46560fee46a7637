// SPDX-License-Identifier: GPL-3.0-or-later
// Ring around the control that has the keyboard focus, in the look's highlight colour.
import QtQuick

Rectangle {
    property Item target: parent
    anchors.fill: target
    anchors.margins: -2
    z: 100
    radius: 3
    color: "transparent"
    border.width: 1
    border.color: globalSetting_color
    // Only while the keyboard is in use (documents outside the window show it whenever focused).
    readonly property bool keyboardUsed: typeof keyboardInUse === "undefined" || keyboardInUse
    visible: target !== null && target.activeFocus && keyboardUsed
}
