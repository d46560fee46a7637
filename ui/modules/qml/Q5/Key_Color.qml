// SPDX-License-Identifier: GPL-3.0-or-later
// One key of the lighting picture: its place, type, name and preview colour. The picture's
// KeyPreviewLayer draws it (key picture, tint and the name in this colour and alpha), all keys
// in one item.
import QtQuick
import "HardwareLayout.js" as HardwareLayout

Item {
    id: key
    property int keyNumber: -1
    property int matrix: -1
    property int keyType: 0
    property string name: ""
    // Preview colour with its alpha; the preview controller writes it once per tick when it changed.
    property color keyColor: "transparent"

    readonly property var keySize: HardwareLayout.keySize(keyType)
    width: keySize.width
    height: keySize.height
}
