// SPDX-License-Identifier: GPL-3.0-or-later
// Top bar: the settings button (0) and the close button (1).
import QtQuick
import "../basic"

Item {
    id: menuUp
    property bool isGlobalSettingSelect: false
    signal btnClicked(int btnIndex)

    width: 1000
    height: 27

    Image {
        anchors.fill: parent
        source: sourceListUp
    }
    Image {
        id: settingButton
        x: 5
        width: 27
        height: 27
        source: menuUp.isGlobalSettingSelect || settingMouse.containsMouse ? sourceSetting1 : sourceSetting0
        MouseArea {
            id: settingMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                ui_View.playMedia_Index(0x02)
                menuUp.btnClicked(0)
            }
        }
    }
    Button_2state {
        id: closeButton
        objectName: "closeButton"
        x: menuUp.width - width - 5
        width: 27
        height: 27
        source0: sourceMinimize0
        source1: sourceMinimize1
        onClicked: menuUp.btnClicked(1)
    }
}
