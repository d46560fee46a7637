// SPDX-License-Identifier: GPL-3.0-or-later
// Bottom bar: ALL RESET and ALL SAVE. Both protect the view for the device work that follows.
import QtQuick
import "../basic"

Item {
    id: menuDown
    signal btnTotalResetClicked
    signal btnTotalApplyClicked

    function setSkin() { }

    width: 1000
    height: 40

    component TotalButton: Button_2state {
        id: totalButton
        property int stringIndex: 0
        width: 110
        height: 26
        source0: sourceBtnTotal0
        source1: sourceBtnTotal1
        LookText {
            anchors.centerIn: parent
            lit: totalButton.mouse.containsMouse
            text: globalSetting_stringList[totalButton.stringIndex]
        }
    }

    Image {
        anchors.fill: parent
        source: sourceListDown
    }
    TotalButton {
        objectName: "resetButton"
        x: menuDown.width - 2 * (width + 12)
        y: 7
        stringIndex: 113
        onClicked: {
            setProtectUI(800)
            menuDown.btnTotalResetClicked()
        }
    }
    TotalButton {
        objectName: "applyButton"
        x: menuDown.width - (width + 12)
        y: 7
        stringIndex: 114
        onClicked: {
            setProtectUI(2000)
            menuDown.btnTotalApplyClicked()
        }
    }
}
