// SPDX-License-Identifier: GPL-3.0-or-later
// A label in the look's font: bold, highlight colour while lit, normal colour otherwise.
import QtQuick

Text {
    textFormat: Text.PlainText
    property bool lit: false
    font.family: globalSetting_fontFamily
    font.pixelSize: globalSetting_size
    font.bold: true
    color: lit ? globalSetting_color : globalSetting_color_enable
    // A label given a width is set smaller before it is cut short.
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: Math.min(8, font.pixelSize)
}
