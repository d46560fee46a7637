// SPDX-License-Identifier: GPL-3.0-or-later
// The APPS button below the profile buttons, which opens the rules panel, and the focus changes
// of the follower ("ui_Follow"), each run as a click on the profile button it names.
import QtQuick
import "../basic"
import "../basic/LookDefaults.js" as LookDefaults
import "../basic/UiText.js" as UiText

Item {
    id: followApps
    // The profile menu the switches go through (Menu_Prof).
    property var profileMenu: null
    readonly property var follow: typeof ui_Follow !== "undefined" ? ui_Follow : null
    signal rulesRequested

    width: appsButton.width
    height: appsButton.height

    TextButton {
        id: appsButton
        objectName: "appsButton"
        width: 49
        height: 26
        text: LookDefaults.uiString(globalSetting_stringList, UiText.APPS)
        onClicked: followApps.rulesRequested()
    }

    Connections {
        target: followApps.follow
        function onSwitchRequested(profile) {
            if (followApps.profileMenu)
                followApps.profileMenu.selectProfile(profile)
        }
    }
}
