// SPDX-License-Identifier: GPL-3.0-or-later
// Top bar: the settings button (0) and the close button (1).
import QtQuick
import "../basic"
import "../basic/UiText.js" as UiText

Item {
    id: menuUp
    property bool isGlobalSettingSelect: false
    signal btnClicked(int btnIndex)

    width: 1000
    height: 27

    Image {
        anchors.fill: parent
        source: skin.listUp
    }
    function focusSettingButton() { settingButton.forceActiveFocus() }

    Image {
        id: settingButton
        objectName: "settingButton"
        x: 5
        width: 27
        height: 27
        source: menuUp.isGlobalSettingSelect || settingMouse.containsMouse ? skin.setting1 : skin.setting0
        function activate() {
            ui_View.playMedia_Index(0x02)
            menuUp.btnClicked(0)
        }
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: globalSetting_stringList[UiText.SETTINGS]
        Accessible.onPressAction: activate()
        Keys.onReturnPressed: activate()
        Keys.onEnterPressed: activate()
        Keys.onSpacePressed: activate()
        MouseArea {
            id: settingMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: settingButton.activate()
        }
        FocusRing {}
    }
    Button_2state {
        id: closeButton
        objectName: "closeButton"
        x: menuUp.width - width - 5
        width: 27
        height: 27
        source0: skin.minimize0
        source1: skin.minimize1
        accessibleName: globalSetting_stringList[UiText.CLOSE]
        onClicked: menuUp.btnClicked(1)
    }
}
