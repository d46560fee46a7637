// SPDX-License-Identifier: GPL-3.0-or-later
// A field for one colour channel: a whole number 0 … 255 in the look's bold font.
import QtQuick

TextInput {
    horizontalAlignment: TextInput.AlignHCenter
    verticalAlignment: TextInput.AlignVCenter
    maximumLength: 3
    validator: IntValidator { bottom: 0; top: 255 }
    font.family: globalSetting_fontFamily
    font.pixelSize: globalSetting_size
    font.bold: true
    color: globalSetting_color
}
