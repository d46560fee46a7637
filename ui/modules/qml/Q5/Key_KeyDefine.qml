// SPDX-License-Identifier: GPL-3.0-or-later
// One key of the keyboard picture on the key assignment page.
import QtQuick
import "HardwareLayout.js" as HardwareLayout

Item {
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
    readonly property bool hovered: area.containsMouse
    readonly property url keySource: pictureSource("-0.png")

    function pictureSource(suffix) {
        return HardwareLayout.keyPicture(skin_No, keyType, suffix)
    }

    readonly property var size: HardwareLayout.keySize(keyType)
    width: size.width
    height: size.height

    Image {
        id: keyPicture
        anchors.fill: parent
        visible: key.keyType > 0
        source: key.keySource
    }
    Image {
        id: frame
        objectName: "keyFrame"
        anchors.fill: parent
        visible: key.keyType > 0
        source: key.pictureSource("-1.png")
        opacity: key.hovered || key.isSelect ? 1.0 : (key.isDefault ? 0.0 : 0.5)
    }
    Text {
        textFormat: Text.PlainText
        objectName: "keyLabel"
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
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onPressed: function (mouse) {
            if (key.keyModel)
                key.keyModel.startDrag(key, mapToItem(key.keyModel, mouse.x, mouse.y))
        }
        onPositionChanged: function (mouse) {
            if (pressed && key.keyModel)
                key.keyModel.moveDrag(mapToItem(key.keyModel, mouse.x, mouse.y))
        }
        onReleased: function (mouse) {
            if (key.keyModel)
                key.keyModel.endDrag(mapToItem(key.keyModel, mouse.x, mouse.y))
        }
        onCanceled: {
            if (key.keyModel)
                key.keyModel.cancelDrag()
        }
        onClicked: {
            if (key.keyModel)
                key.keyModel.keyClicked(key)
        }
    }
}
