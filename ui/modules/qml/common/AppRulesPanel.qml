// SPDX-License-Identifier: GPL-3.0-or-later
// The rules "application -> profile" in the skin's own panel over the dimmed window: follow on or
// off, start at login, the default profile, the rules with their REMOVE buttons, the windows open
// now (a click takes the class) and a class typed in. Escape (through the root's popup stack) or
// CLOSE closes it.
import QtQuick
import "../basic"
import "../basic/LookDefaults.js" as LookDefaults
import "../basic/UiText.js" as UiText
import "../basic/PopupStack.js" as PopupStack
import "../Q5/MenuLogic.js" as MenuLogic

FocusScope {
    id: panelRoot
    anchors.fill: parent
    visible: false

    readonly property var follow: typeof ui_Follow !== "undefined" ? ui_Follow : null
    readonly property int maxProfile: follow ? follow.maxProfile : 0
    readonly property var rules: follow ? follow.rules : []
    readonly property bool isOpen: visible
    // Escape closes the innermost open drop-down first, then the panel.
    readonly property bool popupOpen: visible
    function closePopup() { close() }
    // Entry of the message line under the typed class (0: none).
    property int refusal: 0
    property var windows: []

    function text(entry) { return LookDefaults.uiString(globalSetting_stringList, entry) }

    function open() {
        refusal = 0
        fillProfiles()
        refreshWindows()
        visible = true
        PopupStack.opened(panelRoot)
        classField.forceActiveFocus()
    }
    function close() {
        defaultList.closeList()
        profileList.closeList()
        visible = false
        PopupStack.closed(panelRoot)
    }
    // What the panel shows besides the rules, kept while the window lets it go.
    function keptState() {
        return { typed: classField.text, profile: profileList.getCurIndex(), rulesY: ruleView.contentY,
                 windowsY: windowView.contentY }
    }
    function restoreKept(s) {
        classField.text = s.typed
        profileList.setCurIndex(s.profile)
        ruleView.contentY = s.rulesY
        windowView.contentY = s.windowsY
    }
    function refreshWindows() {
        windows = follow ? follow.openWindows() : []
    }
    function fillProfiles() {
        profileModel.clear()
        for (var k = 0; k < maxProfile; ++k)
            profileModel.append({ textX: MenuLogic.profileLabel(k) })
        defaultList.setCurIndex(follow ? follow.defaultProfile : -1)
        if (profileList.getCurIndex() < 0 || profileList.getCurIndex() >= maxProfile)
            profileList.setCurIndex(0)
    }
    // The typed class and the chosen profile become a rule; a profile the keyboard lacks, or no
    // class, is refused with a message.
    function addRule(windowClass, profile) {
        if (String(windowClass).trim() === "") {
            refusal = 187
            return false
        }
        if (profile < 0 || profile >= maxProfile || !follow || !follow.addRule(windowClass, profile)) {
            refusal = 188
            return false
        }
        refusal = 0
        classField.text = ""
        return true
    }

    ListModel { id: profileModel }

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
        objectName: "appRulesPanel"
        anchors.centerIn: parent
        width: 660
        height: 460
        // Decoded when the panel shows, not at start.
        source: visible ? skin.settingBackground : ""
        border { left: 24; top: 24; right: 24; bottom: 24 }

        // The skin's panel picture is see-through; the page below must not show between the rows.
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
            text: panelRoot.text(UiText.APPS_TITLE)
        }

        Checkbox {
            id: followCheck
            objectName: "followCheck"
            x: 30
            y: 60
            isSelect: panelRoot.follow ? panelRoot.follow.enabled : false
            chkStr: panelRoot.text(UiText.FOLLOW_FOCUS)
            onClicked: function (select) { if (panelRoot.follow) panelRoot.follow.enabled = select }
        }
        Checkbox {
            id: autostartCheck
            objectName: "autostartCheck"
            x: 360
            y: 60
            isSelect: panelRoot.follow ? panelRoot.follow.autostart : false
            chkStr: panelRoot.text(UiText.START_AT_LOGIN)
            onClicked: function (select) { if (panelRoot.follow) panelRoot.follow.autostart = select }
        }

        LookText {
            x: 30
            y: 97
            width: 160
            text: panelRoot.text(UiText.DEFAULT_PROFILE)
        }
        DropdownList {
            id: defaultList
            objectName: "defaultList"
            x: 200
            y: 92
            width: 100
            z: 3
            mdItems: profileModel
            onListElementClicked: function (index) { if (panelRoot.follow) panelRoot.follow.defaultProfile = index }
        }

        // Which back end follows the focus; without one the rules can still be edited for another session.
        LookText {
            objectName: "sessionNote"
            x: 30
            y: 128
            width: panel.width - 60
            lit: true
            // KDE Plasma and GNOME tell the focus through a script of theirs, which the user turns on.
            readonly property bool loadsScript: panelRoot.follow !== null && panelRoot.follow.available
                                                && panelRoot.follow.waitingForDesktop
                                                && panelRoot.follow.backend === "KDE PLASMA"
            text: {
                const f = panelRoot.follow
                if (f && f.available && f.waitingForDesktop)
                    return f.setupCommand !== "" ? panelRoot.text(UiText.NOT_FOLLOWING_RUN).arg(f.setupCommand) : panelRoot.text(UiText.NOT_FOLLOWING_KWIN)
                if (f && f.available)
                    return panelRoot.text(UiText.FOLLOWING).arg(f.backend)
                return f && f.waylandSession ? panelRoot.text(UiText.WAYLAND_NO_FOCUS) : panelRoot.text(UiText.NEEDS_X11)
            }
            MouseArea {
                objectName: "loadScript"
                anchors.fill: parent
                enabled: parent.loadsScript
                cursorShape: Qt.PointingHandCursor
                onClicked: panelRoot.follow.loadDesktopScript()
            }
        }

        // Rules
        LookText { x: 30; y: 156; width: 290; text: panelRoot.text(UiText.RULES) }
        Rectangle {
            x: 30
            y: 176
            width: 290
            height: 170
            color: "#40000000"
            border.color: globalSetting_color_disable
            LookText {
                objectName: "noRules"
                anchors.centerIn: parent
                width: parent.width - 20
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                fontSizeMode: Text.FixedSize
                visible: panelRoot.rules.length === 0
                text: panelRoot.text(UiText.NO_RULES)
            }
            ListView {
                id: ruleView
                objectName: "ruleView"
                anchors.fill: parent
                anchors.margins: 4
                clip: true
                model: panelRoot.rules
                delegate: Item {
                    id: ruleRow
                    required property int index
                    required property var modelData
                    width: ruleView.width
                    height: 28
                    LookText {
                        x: 6
                        width: 124
                        elide: Text.ElideRight
                        anchors.verticalCenter: parent.verticalCenter
                        lit: true
                        text: ruleRow.modelData.windowClass
                    }
                    LookText {
                        x: 136
                        anchors.verticalCenter: parent.verticalCenter
                        text: MenuLogic.profileLabel(ruleRow.modelData.profile)
                    }
                    TextButton {
                        objectName: "remove" + ruleRow.index
                        x: parent.width - width - 4
                        anchors.verticalCenter: parent.verticalCenter
                        width: 96
                        height: 22
                        text: panelRoot.text(UiText.REMOVE)
                        onClicked: if (panelRoot.follow) panelRoot.follow.removeRule(ruleRow.index)
                    }
                }
            }
        }

        // The windows open now
        LookText { x: 340; y: 156; width: 165; text: panelRoot.text(UiText.OPEN_WINDOWS) }
        TextButton {
            objectName: "refreshButton"
            x: 340 + 290 - width
            y: 150
            width: 120
            height: 22
            text: panelRoot.text(UiText.REFRESH)
            onClicked: panelRoot.refreshWindows()
        }
        Rectangle {
            x: 340
            y: 176
            width: 290
            height: 170
            color: "#40000000"
            border.color: globalSetting_color_disable
            ListView {
                id: windowView
                objectName: "windowView"
                anchors.fill: parent
                anchors.margins: 4
                clip: true
                model: panelRoot.windows
                delegate: Item {
                    id: windowRow
                    required property var modelData
                    // What a new rule is made for: the class, else the instance name.
                    readonly property string ruleClass: modelData.windowClass !== "" ? modelData.windowClass
                                                                                     : modelData.instance
                    width: windowView.width
                    height: 24
                    LookText {
                        x: 6
                        width: parent.width - 12
                        elide: Text.ElideRight
                        anchors.verticalCenter: parent.verticalCenter
                        lit: rowMouse.containsMouse
                        text: windowRow.ruleClass
                              + (windowRow.modelData.title !== "" ? "  ·  " + windowRow.modelData.title : "")
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: classField.text = windowRow.ruleClass
                    }
                }
            }
        }

        // A new rule
        LookText { x: 30; y: 365; width: 112; text: panelRoot.text(UiText.WINDOW_CLASS) }
        BorderImage {
            x: 150
            y: 360
            width: 200
            height: 24
            source: skin.inputBox
            border { left: 4; top: 4; right: 4; bottom: 4 }
            TextInput {
                id: classField
                objectName: "classField"
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                maximumLength: 256
                activeFocusOnTab: true
                font.family: globalSetting_fontFamily
                font.pixelSize: globalSetting_size
                font.bold: true
                color: globalSetting_color
                onAccepted: panelRoot.addRule(text, profileList.getCurIndex())
                FocusRing { target: classField; anchors.margins: -3 }
            }
        }
        LookText { x: 362; y: 365; width: 72; text: panelRoot.text(UiText.PROFILE) }
        DropdownList {
            id: profileList
            objectName: "profileList"
            x: 440
            y: 360
            width: 86
            z: 2
            unfoldsUpward: true
            mdItems: profileModel
        }
        TextButton {
            objectName: "addButton"
            x: 536
            y: 360
            width: 94
            text: panelRoot.text(UiText.ADD)
            onClicked: panelRoot.addRule(classField.text, profileList.getCurIndex())
        }
        LookText {
            objectName: "refusal"
            x: 150
            y: 392
            visible: panelRoot.refusal > 0
            lit: true
            text: panelRoot.refusal > 0 ? panelRoot.text(panelRoot.refusal) : ""
        }

        TextButton {
            objectName: "closeButton"
            width: 94
            x: panel.width - width - 30
            y: panel.height - height - 22
            text: panelRoot.text(UiText.CLOSE)
            onClicked: panelRoot.close()
        }
    }
}
