// SPDX-License-Identifier: GPL-3.0-or-later
// One key of the keyboard picture on the key assignment page. The picture has a hundred of them,
// so a key is its own picture with the frame and label on it; the pointer is handled once for all
// keys by the picture (Model_KeyDefine_Q5), which also makes a key's frame when it first shows.
import QtQuick
import "HardwareLayout.js" as HardwareLayout

Image {
    id: key
    property int matrix: -1
    property int keyType: 0
    property string name: ""
    property int keyCode_Default: 0
    property int keyCode: 0
    readonly property bool isDefault: keyCode_Default === keyCode
    readonly property bool isSelect: keyModel !== null && keyModel.curKeyMatrix === matrix
    // The keyboard picture that owns the key (Model_KeyDefine_Q5).
    property var keyModel: null
    readonly property bool hovered: keyModel !== null && keyModel.hoveredKey === key
    readonly property url keySource: pictureSource("-0.png")
    // The frame drawn over the picture while the key is selected, under the pointer or changed.
    // Most keys never show one: the keyboard picture makes it when it first shows.
    readonly property real frameOpacity: hovered || isSelect ? 1.0 : (isDefault ? 0.0 : 0.5)
    readonly property bool framed: keyType > 0 && frameOpacity > 0
    property Item frame: null
    onFramedChanged: if (framed && keyModel !== null) keyModel.frameKey(key)

    function pictureSource(suffix) {
        return HardwareLayout.keyPicture(skin_No, keyType, suffix)
    }

    width: HardwareLayout.keySize(keyType).width
    height: HardwareLayout.keySize(keyType).height
    source: keySource

    Text {
        textFormat: Text.PlainText
        objectName: "keyLabel"
        // Above the frame, which comes later.
        z: 1
        anchors.fill: parent
        anchors.margins: 2
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        text: key.name
        font.family: globalSetting_fontFamily
        font.pixelSize: 11
        font.bold: true
        color: key.isDefault ? globalSetting_color_enable : globalSetting_color
    }
}
