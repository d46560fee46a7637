// SPDX-License-Identifier: GPL-3.0-or-later
// The rules panel and the APPS button against a double of the follower ("ui_Follow").
import QtQuick
import QtTest
import "qrc:/modules/qml/common"
import "qrc:/modules/qml/Q5"

LookRoot {
    id: root

    property var ui_Follow: QtObject {
        signal switchRequested(int profile)
        property int maxProfile: 5
        property bool available: false
        property bool waylandSession: true
        property string backend: ""
        property bool waitingForDesktop: false
        property string setupCommand: ""
        property int scriptLoads: 0
        function loadDesktopScript() { scriptLoads++ }
        property bool enabled: false
        property bool autostart: false
        property int defaultProfile: 1
        property var rules: []
        property var added: []
        function openWindows() {
            return [{ instance: "alphagame", windowClass: "AlphaGame", title: "Alpha Game" },
                    { instance: "term", windowClass: "", title: "shell" }]
        }
        function addRule(windowClass, profile) {
            added.push([windowClass, profile])
            rules = rules.concat([{ windowClass: windowClass, profile: profile }])
            return true
        }
        function removeRule(index) {
            var list = rules.slice()
            list.splice(index, 1)
            rules = list
            return true
        }
    }

    AppRulesPanel { id: panel }

    Item {
        id: profileMenu
        property var selected: []
        function selectProfile(k) { selected.push(k) }
    }
    FollowApps { id: followApps; profileMenu: profileMenu }
    SignalSpy { id: rulesRequested; target: followApps; signalName: "rulesRequested" }

    TestCase {
        name: "AppRulesPanel"
        when: windowShown

        function child(name) { return findChild(panel, name) }

        function init() {
            ui_Follow.rules = []
            ui_Follow.added = []
            panel.open()
        }
        function cleanup() { panel.close() }

        function test_refusesRulesTheKeyboardCannotTake_data() {
            return [
                { tag: "profile beyond maxProfile", cls: "Game", profile: 5, message: 188 },
                { tag: "negative profile", cls: "Game", profile: -1, message: 188 },
                { tag: "no class", cls: "   ", profile: 1, message: 187 },
            ]
        }
        function test_refusesRulesTheKeyboardCannotTake(data) {
            verify(!panel.addRule(data.cls, data.profile))
            compare(ui_Follow.added.length, 0)
            verify(child("refusal").visible)
            compare(child("refusal").text, globalSetting_stringList[data.message])
        }

        function test_pickedWindowBecomesARule() {
            compare(child("windowView").count, 2)
            // A click on an open window takes its class; ADD stores it with the chosen profile.
            var row = child("windowView").itemAtIndex(0)
            mouseClick(row)
            compare(child("classField").text, "AlphaGame")
            findChild(panel, "profileList").setCurIndex(3)
            mouseClick(child("addButton"))
            compare(ui_Follow.added, [["AlphaGame", 3]])
            compare(child("ruleView").count, 1)
            verify(!child("refusal").visible)
            compare(child("classField").text, "")
            mouseClick(child("remove0"))
            compare(ui_Follow.rules.length, 0)
            verify(child("noRules").visible)
        }

        function test_sessionNoteSaysWhoFollows_data() {
            return [
                { tag: "Wayland without a back end", available: false, wayland: true, backend: "",
                  waiting: false, command: "", text: globalSetting_stringList[186] },
                { tag: "no display", available: false, wayland: false, backend: "", waiting: false,
                  command: "", text: globalSetting_stringList[190] },
                { tag: "sway", available: true, wayland: true, backend: "SWAY", waiting: false,
                  command: "", text: "FOLLOWING: SWAY" },
                { tag: "KWin script not loaded yet", available: true, wayland: true, backend: "KDE PLASMA",
                  waiting: true, command: "", text: "NOT FOLLOWING YET: CLICK HERE TO LOAD THE KWIN SCRIPT",
                  loads: 1 },
                { tag: "GNOME extension not on yet", available: true, wayland: true, backend: "GNOME",
                  waiting: true, command: "gnome-extensions enable x@y",
                  text: "NOT FOLLOWING YET: RUN gnome-extensions enable x@y" },
                { tag: "GNOME extension telling", available: true, wayland: true, backend: "GNOME",
                  waiting: false, command: "gnome-extensions enable x@y", text: "FOLLOWING: GNOME" }
            ]
        }

        function test_sessionNoteSaysWhoFollows(data) {
            ui_Follow.backend = data.backend
            ui_Follow.waylandSession = data.wayland
            ui_Follow.waitingForDesktop = data.waiting
            ui_Follow.setupCommand = data.command
            ui_Follow.available = data.available
            ui_Follow.scriptLoads = 0
            verify(child("sessionNote").visible)
            compare(child("sessionNote").text, data.text)
            // Only the KWin notice loads something when clicked.
            mouseClick(child("loadScript"))
            compare(ui_Follow.scriptLoads, data.loads || 0)
            ui_Follow.available = false
            ui_Follow.waylandSession = true
            ui_Follow.backend = ""
            ui_Follow.waitingForDesktop = false
            ui_Follow.setupCommand = ""
        }

        function test_profilesOfTheKeyboardOnly() {
            compare(findChild(panel, "defaultList").rowCount, 5)
            compare(findChild(panel, "defaultList").getCurIndex(), 1)
        }
    }

    TestCase {
        name: "FollowApps"
        when: windowShown

        function test_followedFocusClicksTheProfileButton() {
            ui_Follow.switchRequested(3)
            compare(profileMenu.selected, [3])
        }
        function test_appsButtonAsksForThePanel() {
            mouseClick(findChild(followApps, "appsButton"))
            compare(rulesRequested.count, 1)
        }
    }
}
