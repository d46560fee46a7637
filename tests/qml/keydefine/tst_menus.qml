// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/Q5"
import "qrc:/modules/qml/basic/SkinPictures.js" as SkinPictures
import "../support"

Item {
    id: root
    width: 400
    height: 400

    // Look values the menus read from the main window.
    property int globalSetting_size: 11
    property color globalSetting_color: "#FF00FFFF"
    property color globalSetting_color_enable: "#FFAAAAAA"
    property string globalSetting_fontFamily: "Arial"
    property int animation_speed: 10
    property int skin_No: 1
    property var globalSetting_stringList: []
    readonly property var skin: SkinPictures.inFolder("")

    // Records the profile calls the menu makes.
    property var ui_View: ViewDouble {
        signal profileFileFinished(int profile, string action, string result, string detail)
        property string loadResult: "loaded"
        function loadProfile(k) { _record("load " + k); profileFileFinished(k, "load", loadResult, "/home/u/p.pf") }
        function saveProfile(k) { _record("save " + k); profileFileFinished(k, "save", "saved", "/home/u/Desktop/P0" + (k + 1) + ".pf") }
        function resetProfile(k) { _record("reset " + k) }
        function ui_21H_SetCurrentProfile(k) { _record("select " + k) }
    }

    Menu_Prof {
        id: prof
        x: 300
        // Stands in for Main_Q5: a selection goes to the keyboard.
        onIndexChanged_btn: function (k) { ui_View.ui_21H_SetCurrentProfile(k) }
    }
    Menu_Func { id: func }

    SignalSpy { id: profSpy; target: prof; signalName: "indexChanged_btn" }
    SignalSpy { id: funcSpy; target: func; signalName: "indexChanged_btn" }

    TestCase {
        name: "Menus"
        when: windowShown

        function init() {
            ui_View.calls = []
            prof.initProfile(3)
            prof.currentIndex = 0
            func.currentIndex = -1
            profSpy.clear()
            funcSpy.clear()
            root.skin_No = 1
            func.setSkin()
        }

        function button(k) { return prof.buttonAt(k) }

        function test_labelsForMaxProfile() {
            compare(prof.buttonCount, 3)
            compare([prof.labelAt(0), prof.labelAt(1), prof.labelAt(2)], ["P01", "P02", "P03"])
            verify(button(2) !== null)
            verify(button(3) === null)
            prof.initProfile(10)
            compare(prof.labelAt(9), "P10")
            prof.initProfile(12)
            compare(prof.buttonCount, 10, "no buttons for profiles without a file")
            prof.initProfile(undefined)
            compare(prof.buttonCount, 0)
        }

        function test_clickSelectsOtherProfileOnly() {
            mouseClick(button(0))
            compare(profSpy.count, 0)
            compare(ui_View.calls, [])
            mouseClick(button(2))
            compare(prof.currentIndex, 2)
            compare(profSpy.count, 1)
            compare(profSpy.signalArguments[0][0], 2)
            compare(ui_View.calls, ["select 2"])
        }

        function contextRow(row) { return findChild(prof, "contextRow" + row) }

        function test_contextMenuActions_data() {
            return [
                { tag: "load other", row: 0, profile: 1, calls: ["load 1"], emits: 0 },
                { tag: "load selected", row: 0, profile: 0, calls: ["load 0", "select 0"], emits: 1 },
                { tag: "save", row: 1, profile: 0, calls: ["save 0"], emits: 0 },
                { tag: "reset other", row: 2, profile: 2, calls: ["reset 2"], emits: 0 },
                { tag: "reset selected", row: 2, profile: 0, calls: ["reset 0", "select 0"], emits: 1 },
                { tag: "cancel", row: 3, profile: 1, calls: [], emits: 0 },
            ]
        }
        function test_contextMenuActions(data) {
            mouseClick(button(data.profile), 20, 10, Qt.RightButton)
            verify(prof.contextMenu.visible)
            compare(prof.contextMenu.profileIndex, data.profile)
            compare(profSpy.count, 0)
            mouseClick(contextRow(data.row))
            compare(ui_View.calls, data.calls)
            compare(profSpy.count, data.emits)
            compare(prof.currentIndex, 0)
            tryCompare(prof.contextMenu, "visible", false, 1000)
        }

        // With someone to ask, RESET asks first; staying changes nothing.
        function test_resetAsksFirst_data() {
            return [
                { tag: "stay", answer: 1, calls: [], emits: 0 },
                { tag: "reset", answer: 0, calls: ["reset 0", "select 0"], emits: 1 },
            ]
        }
        function test_resetAsksFirst(data) {
            var asked = []
            prof.ask = function (message, answers) { asked.push({ message: message, answers: answers }) }
            mouseClick(button(0), 20, 10, Qt.RightButton)
            mouseClick(contextRow(2))
            compare(asked.length, 1)
            compare(asked[0].message, "RESET P01 TO THE FACTORY PROFILE?")
            compare(asked[0].answers.map(function (a) { return a.text }), ["RESET", "STAY"])
            compare(ui_View.calls, [])
            var action = asked[0].answers[data.answer].action
            if (action)
                action()
            compare(ui_View.calls, data.calls)
            compare(profSpy.count, data.emits)
            prof.ask = null
            tryCompare(prof.contextMenu, "visible", false, 1000)
        }

        // SAVE, LOAD and RESET say what became of them beside the profile; a refused file also in a dialog.
        function test_fileActionsShowTheirResult_data() {
            return [
                { tag: "saved", row: 1, profile: 1, result: "saved", text: "P02 SAVED TO /home/u/Desktop/P02.pf",
                  failed: false, asked: 0 },
                { tag: "loaded", row: 0, profile: 2, result: "loaded", text: "P03 LOADED FROM /home/u/p.pf",
                  failed: false, asked: 0 },
                { tag: "refused", row: 0, profile: 0, result: "refused", text: "P01 — NOTHING CHANGED: /home/u/p.pf",
                  failed: true, asked: 1 },
                { tag: "reset", row: 2, profile: 2, result: "reset", text: "P03 RESET TO THE FACTORY PROFILE",
                  failed: false, asked: 0 },
            ]
        }
        function test_fileActionsShowTheirResult(data) {
            var asked = []
            ui_View.loadResult = data.result
            if (data.result === "reset") {
                prof.fileFinished(data.profile, "reset", "reset", "")
            } else {
                prof.ask = function (message, answers) { asked.push({ message: message, answers: answers }) }
                mouseClick(button(data.profile), 20, 10, Qt.RightButton)
                mouseClick(contextRow(data.row))
            }
            var label = prof.fileResult
            compare(label.text, data.text)
            compare(label.opacity, 1)
            compare(label.y, data.profile * 26)
            compare(String(label.color) === String(root.globalSetting_color), !data.failed)
            compare(asked.length, data.asked)
            if (data.asked) {
                compare(asked[0].message, data.text)
                compare(asked[0].answers.map(function (a) { return a.text }), ["CLOSE"])
            }
            // A refused load leaves the profile on display alone.
            compare(profSpy.count, 0)
            prof.ask = null
            ui_View.loadResult = "loaded"
            tryCompare(prof.contextMenu, "visible", false, 1000)
        }

        function test_contextMenuOpensLeftOfPointer() {
            // Beside the pointer, at its height, and clear of the buttons under it.
            mouseClick(button(1), 30, 5, Qt.RightButton)
            compare(prof.contextMenu.x + prof.contextMenu.width, -4)
            compare(prof.contextMenu.y, 26 + 5)
            mouseClick(button(2), 10, 5, Qt.RightButton)
            compare(prof.contextMenu.profileIndex, 2)
            compare(prof.contextMenu.y, 52 + 5)
            tryCompare(prof.contextMenu, "opacity", 1, 1000)
            mouseClick(contextRow(3))
        }

        function test_closingMenuTakesNoSecondChoice() {
            root.animation_speed = 300
            mouseClick(button(1), 20, 10, Qt.RightButton)
            mouseClick(contextRow(1))
            mouseClick(contextRow(1))
            compare(ui_View.calls, ["save 1"])
            // Opening again while it closes: the close completes, then the menu opens anew.
            mouseClick(button(2), 20, 10, Qt.RightButton)
            verify(prof.contextMenu.visible)
            compare(prof.contextMenu.profileIndex, 2)
            tryCompare(prof.contextMenu, "opacity", 1, 2000)
            mouseClick(contextRow(3))
            tryCompare(prof.contextMenu, "visible", false, 2000)
            root.animation_speed = 10
        }

        function test_translatedRows() {
            var t = []
            for (var i = 0; i < 87; ++i) t.push("S" + i)
            root.globalSetting_stringList = t
            prof.translateStrings()
            func.translateStrings()
            compare(prof.menuTexts, ["S84", "S85", "S77", "S78"])
            compare(func.rowTexts, ["S74", "S75", "S76", "S86"])
            // A long translation widens the menu, also while it is open; its right edge stays put.
            mouseClick(button(1), 30, 5, Qt.RightButton)
            t[85] = "EINSTELLUNGEN SICHERN"
            root.globalSetting_stringList = t
            prof.translateStrings()
            var label = findChild(contextRow(1), "contextLabel")
            verify(label.implicitWidth <= prof.contextMenu.width - 4, "the text fits its row")
            compare(contextRow(1).width, prof.contextMenu.width)
            compare(prof.contextMenu.x + prof.contextMenu.width, -4)
            mouseClick(contextRow(3))
            root.globalSetting_stringList = []
            prof.translateStrings()
            compare(prof.menuTexts, ["LOAD", "SAVE", "RESET", "CANCEL"])
        }

        function test_functionRowOpensAndCloses() {
            var b1 = findChild(func, "functionButton1")
            var b2 = findChild(func, "functionButton2")
            mouseClick(b1)
            compare(func.currentIndex, 1)
            mouseClick(b2)
            compare(func.currentIndex, 2)
            mouseClick(b2)
            compare(func.currentIndex, -1)
            compare(funcSpy.count, 3)
            compare(funcSpy.signalArguments[2][0], -1)
        }

        function test_iconsFollowSkin() {
            compare(func.iconSource(0, false), "file:modules/img/skin1/list_fn/fnKeydefine_0.png")
            root.skin_No = 2
            compare(func.iconSource(3, true), "file:modules/img/skin1/list_fn/fnColor_1.png")
            func.setSkin()
            compare(func.iconSource(1, true), "file:modules/img/skin2/list_fn/fnMacro_1.png")
            compare(func.iconSource(3, false), "file:modules/img/skin2/list_fn/fnColor_0.png")
        }
    }
}
