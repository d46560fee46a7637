// SPDX-License-Identifier: GPL-3.0-or-later
// Bottom bar: the keyboard's state at the left, ALL RESET and ALL SAVE at the right with the
// outcome of the last one beside them. ALL SAVE protects the view for the device work that follows;
// ALL RESET is confirmed by the owner first.
import QtQuick
import "../basic"
import "DeviceStatus.js" as DeviceStatus

Item {
    id: menuDown
    signal btnTotalResetClicked
    signal btnTotalApplyClicked
    // The device line was clicked: the keyboard's access is looked into.
    signal deviceLineClicked

    // The keyboard as the view last published it.
    property var deviceState: DeviceStatus.noKeyboard()
    readonly property alias totalResult: totalResult

    function setSkin() { }

    width: 1000
    height: 40

    component TotalButton: TextButton {
        property int stringIndex: 0
        width: 110
        height: 26
        source0: skin.btnTotal0
        source1: skin.btnTotal1
        text: globalSetting_stringList[stringIndex]
    }

    Image {
        anchors.fill: parent
        source: skin.listDown
    }

    // A lit dot while a keyboard answers, a hollow one otherwise.
    Rectangle {
        id: stateDot
        objectName: "deviceStateDot"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 9
        height: 9
        radius: 4.5
        color: DeviceStatus.isConnected(menuDown.deviceState) ? globalSetting_color : "transparent"
        border.width: 1
        border.color: DeviceStatus.isConnected(menuDown.deviceState) ? globalSetting_color
                                                                      : globalSetting_color_enable
    }
    // Clear of the result beside the buttons while one shows.
    readonly property real lineEnd: (totalResult.visible ? totalResult.x : resetButton.x) - 24
    LookText {
        id: stateText
        objectName: "deviceStateText"
        x: stateDot.x + stateDot.width + 8
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, menuDown.lineEnd - x)
        elide: Text.ElideRight
        lit: DeviceStatus.isConnected(menuDown.deviceState)
        text: DeviceStatus.stateText(globalSetting_stringList, menuDown.deviceState)
        MouseArea {
            objectName: "deviceLineArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: menuDown.deviceLineClicked()
        }
    }
    // A first start without a keyboard (or with one that is not seen) should not end there: what
    // to check, and how to try everything without one. Gives way to an apply's result.
    LookText {
        id: absentHint
        objectName: "noKeyboardHint"
        x: stateText.x + stateText.width + 16
        anchors.verticalCenter: parent.verticalCenter
        width: menuDown.lineEnd - x
        height: parent.height - 4
        visible: DeviceStatus.showsAbsentHint(menuDown.deviceState) && !totalResult.visible && width > 40
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        fontSizeMode: Text.Fit
        font.pixelSize: Math.min(globalSetting_size, 11)
        font.bold: false
        // Laid out only when it shows: most starts find the keyboard.
        text: visible ? DeviceStatus.entry(globalSetting_stringList, DeviceStatus.STR_ABSENT_HINT) : ""
    }

    ApplyResult {
        id: totalResult
        objectName: "totalResult"
        anchors.right: resetButton.left
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
    }
    TotalButton {
        id: resetButton
        objectName: "resetButton"
        x: menuDown.width - 2 * (width + 12)
        y: 7
        stringIndex: 113
        onClicked: menuDown.btnTotalResetClicked()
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
