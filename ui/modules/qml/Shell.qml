// SPDX-License-Identifier: GPL-3.0-or-later
// Everything of the window that the start animation shows only after its first steps: the main
// page, the corner decorations, both bars and the settings panel. main.qml makes it in the
// background once the window's first frame is out (or at once when something needs it), so that
// frame waits for none of it. The settings panel's controls are made when it first opens; the
// options they show are here from the start. Documents made in here reach its ids (mainQ5, menuUp,
// menuDown) and, behind them, main.qml's.
import QtQuick
import "basic"
import "common"
import "Q5"
import "basic/PopupStack.js" as PopupStack

Item {
    id: shell
    anchors.fill: parent

    readonly property alias mainQ5: mainQ5
    readonly property alias menuUp: menuUp
    readonly property alias menuDown: menuDown
    readonly property alias settingsOptions: settingsOptions
    // The panel's controls, null until it first opens.
    readonly property var settingsPage: settingContent.item

    GlobalOptions {
        id: settingsOptions
        objectName: "globalOptions"
    }

    // The bars back off the window, where the start animation begins.
    function resetBars() {
        barsAnimation.stop()
        menuUp.y = -600
        menuDown.y = 600
    }
    function playBars(atOnce) {
        barsAnimation.restart()
        if (atOnce)
            barsAnimation.complete()
    }

    Main_Q5 {
        id: mainQ5
        objectName: "mainQ5"
        ask: function (message, answers) { mainIten.ask(message, answers) }
        onLeavingApplyStarted: function (ticket) { menuDown.totalResult.track(ticket) }
        enabled: !menuUp.isGlobalSettingSelect
        opacity: enabled ? 1.0 : 0.2
        onAppRulesRequested: mainIten.openAppRules()
    }

    Item {
        id: decoration
        objectName: "decoration"
        anchors.fill: parent
        opacity: mainIten.decorationOpacity
        Image {
            x: 78 - width / 2
            y: 93 - height / 2
            width: 120
            height: 120
            source: mainIten.skin.decorationL
        }
        Image {
            x: 923 - width / 2
            y: 93 - height / 2
            width: 120
            height: 120
            source: mainIten.skin.decorationR
        }
    }

    Menu_Down {
        id: menuDown
        objectName: "menuDown"
        onDeviceLineClicked: mainIten.openDoctor()
        y: 600
        deviceState: mainIten.deviceState
        enabled: !menuUp.isGlobalSettingSelect
        opacity: enabled ? 1.0 : 0.2
        onBtnTotalResetClicked: mainIten.confirmTotalReset()
        onBtnTotalApplyClicked: totalResult.track(mainQ5.totalApply())
    }

    // While the settings panel is open, a click anywhere else closes it.
    MouseArea {
        id: panelDismissArea
        objectName: "panelDismissArea"
        anchors.fill: parent
        visible: menuUp.isGlobalSettingSelect
        onPressed: menuUp.isGlobalSettingSelect = false
    }

    Menu_Up {
        id: menuUp
        objectName: "menuUp"
        y: -600
        onBtnClicked: function(btnIndex) {
            if (btnIndex === 0)
                isGlobalSettingSelect = !isGlobalSettingSelect
            else if (btnIndex === 1)
                mainIten.requestClose()
        }
        onIsGlobalSettingSelectChanged: settingPanel.slide(isGlobalSettingSelect)
    }

    Item {
        id: settingPanel
        objectName: "settingPanel"
        x: 5
        y: 27
        width: 340
        height: 420
        clip: true
        visible: false

        function slide(open) {
            releasePanel.stop()
            if (open) {
                if (panelOut.running)
                    panelOut.complete()
                if (!settingContent.item)
                    settingContent.setSource("Q5/Page_Globalsetting.qml",
                                             { options: settingsOptions, objectName: "globalSetting" })
                visible = true
                panelIn.start()
                // The pages behind are disabled now; keyboard work goes on in the panel.
                shell.settingsPage.focusFirstControl()
            } else {
                if (mainIten.focusIsIn(settingPanel))
                    menuUp.focusSettingButton()
                if (panelIn.running)
                    panelIn.complete()
                panelOut.start()
            }
        }

        // Clicks on the panel's own background stay in the panel.
        MouseArea {
            anchors.fill: parent
        }
        Loader {
            id: settingContent
            x: settingPanel.width
            width: settingPanel.width
            height: settingPanel.height
        }
        NumberAnimation {
            id: panelIn
            target: settingContent
            property: "x"
            from: settingPanel.width
            to: 0
            duration: mainIten.animation_speed * 0.8
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            id: panelOut
            target: settingContent
            property: "x"
            from: 0
            to: settingPanel.width
            duration: mainIten.animation_speed * 0.8
            easing.type: Easing.OutCubic
            onStopped: {
                settingPanel.visible = false
                releasePanel.restart()
            }
        }
        // Closed a while, its controls are let go as a hidden page is: they show the options,
        // which stay here, and are made again on the next opening.
        Timer {
            id: releasePanel
            interval: mainQ5.pageReleaseDelay
            onTriggered: {
                if (settingPanel.visible)
                    return
                if (PopupStack.openCount() > 0 || mainIten.deviceBusy)
                    restart()
                else {
                    settingContent.source = ""
                    console.info(uiLog, "settings panel released")
                }
            }
        }
    }

    ParallelAnimation {
        id: barsAnimation
        NumberAnimation {
            target: menuUp
            property: "y"
            from: -600
            to: 0
            duration: mainIten.animation_speed
            easing.type: Easing.OutElastic
        }
        NumberAnimation {
            target: menuDown
            property: "y"
            from: 600
            to: 600 - menuDown.height
            duration: mainIten.animation_speed
            easing.type: Easing.OutElastic
        }
    }
}
