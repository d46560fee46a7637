// SPDX-License-Identifier: GPL-3.0-or-later
// A skin button with a label in the look's font, lit while the pointer is over it.
import QtQuick

Button_2state {
    id: button
    property string text: ""
    width: 80
    height: 24
    source0: skin.btn0
    source1: skin.btn1
    accessibleName: text
    // The label's natural width, for a button sized to its text.
    readonly property alias labelImplicitWidth: label.implicitWidth
    LookText {
        id: label
        anchors.centerIn: parent
        // A long translation is set smaller to stay on the button.
        width: Math.min(implicitWidth, button.width - 6)
        horizontalAlignment: Text.AlignHCenter
        lit: button.mouse.containsMouse
        text: button.text
    }
}
