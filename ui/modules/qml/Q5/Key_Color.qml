// SPDX-License-Identifier: GPL-3.0-or-later
// One key of the lighting picture: its place, type, name and preview colour. The picture's
// KeyPreviewLayer draws the keys (key picture, tint and the name in this colour and alpha), all
// in one item; a key itself shows only its selection frame, whose picture the keyboard picture
// (Model_Color_Q5) sets while a drag touches the key or after the drag selected it. A hundred
// keys: each is this one item, placed once, without bindings.
import QtQuick

Image {
    property int keyNumber: -1
    property int matrix: -1
    property int keyType: 0
    property string name: ""
    // Preview colour with its alpha; the preview controller writes it once per tick when it changed.
    property color keyColor: "transparent"
    property bool isSelected: false
    property bool isTouched: false

    smooth: false
}
