// SPDX-License-Identifier: GPL-3.0-or-later
// Column of the four function buttons at the left edge: each opens its page, the open one closes
// the page area again.
import QtQuick
import "../basic"
import "MenuLogic.js" as MenuLogic
import "../basic/LookDefaults.js" as LookDefaults
import "../basic/SkinPictures.js" as SkinPictures
import "../basic/UiText.js" as UiText

Item {
    id: menuFunc
    width: 150
    height: 4 * 37 + 3 * 10
    property int currentIndex: -1
    signal indexChanged_btn(int currentIndex)

    // Skin the icons come from; setSkin() follows the chosen skin.
    property int iconSkin: 1
    property var rowTexts: ["KEY", "MACRO", "COLOR", "BACKLIGHTING"]
    readonly property var iconFiles: ["fnKeydefine", "fnMacro", "fnColor", "fnColor"]

    function setSkin() { iconSkin = skin_No }

    function translateStrings() {
        var t = globalSetting_stringList
        rowTexts = [LookDefaults.uiString(t, UiText.MENU_KEY), LookDefaults.uiString(t, UiText.MENU_MACRO), LookDefaults.uiString(t, UiText.MENU_COLOR),
                    LookDefaults.uiString(t, UiText.SENSOR)]
    }

    function iconSource(row, open) {
        return SkinPictures.folder(iconSkin) + "list_fn/" + iconFiles[row] + (open ? "_1.png" : "_0.png")
    }

    function focusRow(r) {
        var button = buttons.itemAt(Math.max(0, r))
        if (button)
            button.forceActiveFocus()
    }

    function clickRow(r) {
        currentIndex = MenuLogic.nextFunctionRow(currentIndex, r)
        indexChanged_btn(currentIndex)
    }

    Item {
        Repeater {
            id: buttons
            model: 4
            Item {
                id: btn
                required property int index
                objectName: "functionButton" + index
                y: index * (37 + 10)
                width: 150
                height: 37
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTab
                Accessible.name: menuFunc.rowTexts[index]
                Accessible.selected: index === menuFunc.currentIndex
                Accessible.onPressAction: menuFunc.clickRow(index)
                Keys.onReturnPressed: menuFunc.clickRow(index)
                Keys.onEnterPressed: menuFunc.clickRow(index)
                Keys.onSpacePressed: menuFunc.clickRow(index)
                Image {
                    anchors.fill: parent
                    source: area.containsMouse ? skin.listFnBtn1 : skin.listFnBtn0
                }
                Image {
                    id: icon
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 26
                    height: 26
                    source: menuFunc.iconSource(index, index === menuFunc.currentIndex)
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.left: icon.right
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    // A long translation is set smaller before it is cut short.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    elide: Text.ElideRight
                    text: menuFunc.rowTexts[index]
                    font.family: globalSetting_fontFamily
                    font.bold: true
                    font.pixelSize: globalSetting_size
                    color: globalSetting_color
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: menuFunc.clickRow(index)
                }
                FocusRing {}
            }
        }
    }

    Component.onCompleted: translateStrings()
}
