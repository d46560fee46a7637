// SPDX-License-Identifier: GPL-3.0-or-later
// A field for one colour channel: a whole number 0 … 255 in the look's bold font. Tab reaches it.
import QtQuick

TextInput {
    id: field
    // The channel's letter, for screen readers.
    property string channel: ""
    activeFocusOnTab: true
    Accessible.role: Accessible.EditableText
    Accessible.name: channel
    horizontalAlignment: TextInput.AlignHCenter
    verticalAlignment: TextInput.AlignVCenter
    maximumLength: 3
    validator: IntValidator { bottom: 0; top: 255 }
    font.family: globalSetting_fontFamily
    font.pixelSize: globalSetting_size
    font.bold: true
    color: globalSetting_color
    FocusRing { target: field; anchors.margins: -1 }
}
