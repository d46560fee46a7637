// SPDX-License-Identifier: GPL-3.0-or-later
// Why the keyboard cannot be used and the one thing that fixes it, opened from the device line of
// the bottom bar: INSTALL THE RULE where the udev rule is missing (with an administrator's
// consent), CHECK AGAIN after a fix. Escape (through the root's popup stack) or CLOSE closes it.
import QtQuick
import "../basic"
import "../basic/LookDefaults.js" as LookDefaults
import "../basic/UiText.js" as UiText
import "../basic/PopupStack.js" as PopupStack

FocusScope {
    id: panelRoot
    anchors.fill: parent
    visible: false

    readonly property var doctor: typeof ui_Doctor !== "undefined" ? ui_Doctor : null
    readonly property bool isOpen: visible
    readonly property bool popupOpen: visible
    property var report: ({})

    function closePopup() { close() }
    function text(entry) { return LookDefaults.uiString(globalSetting_stringList, entry) }

    function check() {
        report = doctor ? doctor.check() : ({})
    }
    function open() {
        check()
        visible = true
        PopupStack.opened(panelRoot)
        closeButton.forceActiveFocus()
    }
    function close() {
        visible = false
        PopupStack.closed(panelRoot)
    }

    Rectangle {
        anchors.fill: parent
        color: "#A0000000"
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: function (wheel) { wheel.accepted = true }
    }

    BorderImage {
        id: panel
        objectName: "doctorPanel"
        anchors.centerIn: parent
        width: 660
        height: 300
        source: visible ? skin.settingBackground : ""
        border { left: 24; top: 24; right: 24; bottom: 24 }

        Rectangle {
            anchors.fill: parent
            anchors.margins: 4
            z: -1
            color: "#E8080C10"
        }

        LookText {
            x: 30
            y: 24
            lit: true
            text: panelRoot.text(UiText.KEYBOARD_ACCESS)
        }
        LookText {
            x: 30
            y: 64
            width: 120
            text: panelRoot.text(UiText.FINDING)
        }
        LookText {
            objectName: "doctorFinding"
            x: 160
            y: 64
            width: panel.width - x - 30
            wrapMode: Text.Wrap
            lit: panelRoot.report.kind === "usable"
            text: panelRoot.report.finding || ""
        }
        LookText {
            x: 30
            y: 150
            width: 120
            visible: fixText.text.length > 0
            text: panelRoot.text(UiText.FIX)
        }
        LookText {
            id: fixText
            objectName: "doctorFix"
            x: 160
            y: 150
            width: panel.width - x - 30
            wrapMode: Text.Wrap
            text: panelRoot.report.fix || ""
        }
        LookText {
            objectName: "doctorCommand"
            x: 160
            y: 196
            width: panel.width - x - 30
            elide: Text.ElideMiddle
            visible: text.length > 0
            text: panelRoot.report.command ? panelRoot.text(UiText.RUN) + ": " + panelRoot.report.command : ""
        }

        TextButton {
            objectName: "installRuleButton"
            x: 30
            y: panel.height - 50
            width: 180
            height: 26
            visible: panelRoot.report.canInstall === true
            text: panelRoot.text(UiText.INSTALL_RULE)
            onClicked: if (panelRoot.doctor) panelRoot.doctor.installRule()
        }
        TextButton {
            objectName: "checkAgainButton"
            x: panel.width - 2 * (width + 20)
            y: panel.height - 50
            width: 140
            height: 26
            text: panelRoot.text(UiText.CHECK_AGAIN)
            onClicked: panelRoot.check()
        }
        TextButton {
            id: closeButton
            objectName: "doctorCloseButton"
            x: panel.width - width - 20
            y: panel.height - 50
            width: 140
            height: 26
            text: panelRoot.text(UiText.CLOSE)
            onClicked: panelRoot.close()
        }
    }
}
