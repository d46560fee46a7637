// SPDX-License-Identifier: GPL-3.0-or-later
// One key of the lighting picture: its name in the preview colour over the key picture.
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

    Image {
        anchors.fill: parent
        visible: key.keyType > 0
        source: key.keyType > 0 ? "file:modules/img/skin" + skin_No + "/model_kb/k" + key.keyType + "-0.png" : ""
        asynchronous: false
        smooth: false
    }
    // The cap is tinted with the colour as well, so a dark colour still shows on the dark picture.
    Rectangle {
        objectName: "capTint"
        anchors.fill: parent
        anchors.margins: 2
        radius: 2
        visible: key.keyType > 0
        color: Qt.rgba(key.keyColor.r, key.keyColor.g, key.keyColor.b, 1)
        opacity: key.keyColor.a * 0.55
    }
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 2
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.family: globalSetting_fontFamily
        // Key caps are small: the caption stays below the look's size and shrinks further
        // where a name such as "HOME" or "PGDN" would not fit the cap.
        font.pixelSize: Math.min(globalSetting_size, 9)
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 6
        font.bold: true
        // Lifted towards white so the legend stays readable on its tinted cap.
        color: Qt.rgba(key.keyColor.r + (1 - key.keyColor.r) * 0.4, key.keyColor.g + (1 - key.keyColor.g) * 0.4,
                       key.keyColor.b + (1 - key.keyColor.b) * 0.4, key.keyColor.a)
        text: key.name
    }
}
