// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/Q5"

LookRoot {
    id: root

    Component { id: freshMain; Main_Q5 { pageReleaseDelay: 100 } }
    LoggingCategory { id: uiLog; name: "q5.ui"; defaultLogLevel: LoggingCategory.Warning }
    function setProtectUI(interval) { }

    // A page hidden past the delay is let go and made again when shown, showing what it showed.
    TestCase {
        name: "PageRelease"
        when: windowShown

        property var main: null
        SignalSpy { id: releaseTries; signalName: "triggered" }

        function macroNames() {
            var names = []
            for (var i = 0; i < 40; ++i)
                names.push("m" + (i < 10 ? "0" : "") + i + ".bin")
            return names
        }
        function steps() {
            var lines = []
            for (var i = 0; i < 30; ++i)
                lines.push((i % 2 ? "A" : "B") + "    " + (i % 2 ? "[Down]    " : "[Up]      "))
            return lines
        }

        // Five keys: x, y, kind, name, matrix position, usage code.
        function hwDef() {
            return [5, 128, 0, 0, 1, "ESC", 0, 41, 64, 0, 1, "A", 4, 4, 96, 0, 1, "B", 10, 5,
                    128, 0, 1, "CALC", 20, 0x3192, 160, 0, 1, "FN", 89, 0]
        }

        function init() {
            root.animation_speed = 10
            ui_View.loadHWDef = hwDef
            ui_View.getMacroIniNames = macroNames
            ui_View.loadMacroIni = steps
            ui_View.saveMacroIni = function () { return true }
            main = createTemporaryObject(freshMain, root)
            main.initUI()
            main.pageArea.visible = true
        }
        function settle() {
            tryCompare(main, "slidingIn", false, 2000)
            tryCompare(main, "slidingOut", false, 2000)
        }
        function showAndWait(index) {
            main.show(index)
            tryVerify(function () { return main.pageAt(index) !== null && main.pageAt(index).visible }, 5000)
            settle()
        }
        // The item's picture once two grabs in a row agree: a page made in the background slides
        // in and loads its pictures after it is there, later on a slow machine.
        function stillImage(item) {
            var last = null
            var image = null
            tryVerify(function () {
                image = grabImage(item)
                var still = last !== null && image.equals(last)
                last = image
                return still
            }, 10000, "the page holds still")
            return image
        }
        // Shows another page and waits until page index has been let go.
        function hideUntilReleased(index) {
            showAndWait(index === 3 ? 2 : 3)
            var loader = main.pageLoaders[index]
            tryVerify(function () { return main.pageAt(index) === null && loader.item === null }, 5000)
            compare(findChild(main, main.pageNames[index]), null)
            // Made again in the background, as the first time.
            verify(loader.asynchronous)
        }

        // What the user changed on each page, none of it unapplied: the lighting pages keep what is
        // stored, the others what they showed.
        function test_aPageMadeAgainShowsWhatItShowed_data() {
            return [
                { tag: "macro", index: 1 },
                { tag: "key", index: 0 },
                { tag: "colour", index: 2 },
                { tag: "backlight", index: 3 },
            ]
        }
        function test_aPageMadeAgainShowsWhatItShowed(data) {
            showAndWait(data.index)
            var page = main.pageAt(data.index)
            if (data.index === 1) {
                page.macroList.lvItems.currentIndex = 25
                page.refreshMacroActions()
                page.stepList.lvItems.currentIndex = 17
                page.macroList.lvItems.contentY = 300
                page.stepList.lvItems.contentY = 200
                page.copyStep()
                page.delayValue = 250
                page.delayInput.text = "250"
                page.mouseList.setCurIndex(2)
            } else if (data.index === 0) {
                page.selectKey(page.keyModel.getKey[10])
                page.chooseFunctionRow(1)
            } else if (data.index === 2) {
                page.keyboard.keyItems[1].isSelected = true
            }
            var before = stillImage(page)
            var shown = {
                scrapbook: data.index === 1 ? page.scrapbook : ""
            }
            var first = page
            hideUntilReleased(data.index)
            showAndWait(data.index)
            page = main.pageAt(data.index)
            verify(page !== first)
            if (data.index === 1) {
                compare(page.getCurrentMacroName(), "m25")
                compare(page.selectedStep, 17)
                compare(page.stepModel.count, 30)
                compare(page.macroList.lvItems.contentY, 300)
                compare(page.stepList.lvItems.contentY, 200)
                compare(page.scrapbook, shown.scrapbook)
                verify(page.pasteButton.enabled)
                compare(page.delayInput.text, "250")
                compare(page.mouseList.getCurIndex(), 2)
            } else if (data.index === 0) {
                compare(page.keyModel.curKeyMatrix, 10)
                compare(page.functionRow, 1)
            } else if (data.index === 2) {
                verify(page.keyboard.keyItems[1].isSelected)
                verify(!page.keyboard.keyItems[0].isSelected)
            }
            var after = stillImage(page)
            verify(after.equals(before), "the page made again looks as before")
        }

        // Nothing is lost: a page holding unapplied edits, a recording or an apply waiting for its
        // result stays, however long it is hidden; it goes once that is over.
        function test_aBusyPageIsKept_data() {
            return [
                { tag: "unapplied edit", index: 3 },
                { tag: "recording", index: 1 },
                { tag: "apply waiting for its result", index: 2 },
            ]
        }
        function test_aBusyPageIsKept(data) {
            showAndWait(data.index)
            var page = main.pageAt(data.index)
            var undo
            if (data.index === 3) {
                page.brightnessLevel = 2
                undo = function () { page.initUI() }
            } else if (data.index === 1) {
                page.macroList.lvItems.currentIndex = 3
                page.startRecord()
                verify(page.isRecordStart)
                undo = function () { page.stopRecord() }
            } else {
                page.applying.result.track(7)
                undo = function () { page.applying.result.finished(7, "applied"); page.applying.result.clear() }
            }
            releaseTries.target = main.pageLoaders[data.index].releaseTimer
            releaseTries.clear()
            showAndWait(data.index === 3 ? 2 : 3)
            tryVerify(function () { return releaseTries.count >= 3 }, 5000)
            compare(main.pageAt(data.index), page)
            undo()
            tryVerify(function () { return main.pageAt(data.index) === null }, 5000)
        }
    }

    Loader {
        id: rootLoader
        active: false
        source: "qrc:/modules/qml/main.qml"
    }

    // The settings panel and the rules panel, closed a while, go as the pages do.
    TestCase {
        name: "PanelRelease"
        when: windowShown

        function child(name) { return findChild(rootLoader.item, name) }
        function init() {
            rootLoader.active = true
            rootLoader.item.visible = true
            rootLoader.item.ensureShell()
            child("globalOptions")._AnimationSpeed = 10
            child("mainQ5").pageReleaseDelay = 100
        }
        function cleanup() {
            rootLoader.active = false
        }

        function test_theSettingsPanelIsMadeAgainOnOpening() {
            var menuUp = child("menuUp")
            menuUp.isGlobalSettingSelect = true
            verify(child("globalSetting") !== null)
            menuUp.isGlobalSettingSelect = false
            tryCompare(child("settingPanel"), "visible", false)
            tryVerify(function () { return child("globalSetting") === null }, 5000)
            menuUp.isGlobalSettingSelect = true
            verify(child("globalSetting") !== null)
            compare(child("globalSetting").options, child("globalOptions"))
            menuUp.isGlobalSettingSelect = false
        }

        function test_theRulesPanelKeepsWhatWasTyped() {
            rootLoader.item.openAppRules()
            var panel = child("appRulesPanel")
            findChild(panel, "classField").text = "firefox"
            panel.close()
            tryVerify(function () { return child("appRulesPanel") === null }, 5000)
            rootLoader.item.openAppRules()
            panel = child("appRulesPanel")
            verify(panel.isOpen)
            compare(findChild(panel, "classField").text, "firefox")
            panel.close()
        }
    }
}
