// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/Q5"

LookRoot {
    id: root

    Main_Q5 { id: mainQ5 }
    SignalSpy { id: keySpy; target: mainQ5; signalName: "msg_KB" }
    Component { id: freshMain; Main_Q5 { } }
    function setProtectUI(interval) { }

    TestCase {
        name: "Main_Q5"
        when: windowShown

        function page(name) { return findChild(mainQ5, name) }

        // Page area shown with no page, as after the start animation with no function chosen.
        function init() {
            mainQ5.ensurePages()
            root.animation_speed = 800
            mainQ5.pageArea.visible = true
            mainQ5.currentPage = -1
            mainQ5.targetPage = -1
            ui_View.sounds = []
        }

        function settle() {
            tryCompare(mainQ5, "slidingIn", false, 2000)
            tryCompare(mainQ5, "slidingOut", false, 2000)
        }

        function test_firstPageSlidesIn() {
            mainQ5.show(2)
            compare(ui_View.sounds, [2])
            compare(mainQ5.currentPage, 2)
            verify(mainQ5.slidingIn)
            verify(page("colorPage").visible)
            settle()
            compare(page("pageContent").x, 0)
        }

        function test_twoQuickClicksDuringSlideOutShowTheLast() {
            mainQ5.show(0)
            settle()
            mainQ5.show(1)
            verify(mainQ5.slidingOut)
            compare(mainQ5.currentPage, 0)
            mainQ5.show(3)
            compare(mainQ5.currentPage, 3)
            verify(mainQ5.slidingIn)
            settle()
            compare(mainQ5.currentPage, 3)
            verify(page("backLightPage").visible)
            verify(!page("keyPage").visible)
            verify(!page("macroPage").visible)
        }

        function test_clickDuringSlideInSwitchesAtOnce() {
            mainQ5.show(0)
            verify(mainQ5.slidingIn)
            mainQ5.show(1)
            compare(mainQ5.currentPage, 1)
            verify(!mainQ5.slidingIn)
            compare(page("pageContent").x, 0)
        }

        function test_negativeIndexHidesThePage() {
            root.animation_speed = 10
            mainQ5.show(1)
            settle()
            mainQ5.show(-1)
            settle()
            compare(mainQ5.currentPage, -1)
            verify(!page("macroPage").visible)
            // The closed area says what to do instead of standing empty.
            var hint = page("noPageHint")
            verify(hint.visible)
            compare(hint.text, "CHOOSE A PAGE IN THE MENU ON THE LEFT")
            // The next page slides straight in.
            mainQ5.show(0)
            verify(mainQ5.slidingIn)
            compare(mainQ5.currentPage, 0)
            verify(!hint.visible)
        }

        function test_pagesSitAtTheirOffsets() {
            compare(page("pageArea").x, 171)
            compare(page("pageArea").y, 96)
            compare(page("pageArea").clip, true)
            compare(page("macroPage").y, 46)
            compare(page("backLightPage").y, 46)
            compare(page("keyPage").y, 0)
        }

        function test_keyEventsAreStoredAndForwarded() {
            keySpy.clear()
            mainQ5.keyEvent(true, 30)
            mainQ5.keyEvent(false, 31)
            compare(mainQ5.lastPressKeyCode, 30)
            compare(keySpy.count, 2)
            compare(keySpy.signalArguments[1][1], 31)
        }

        function test_initUIOrder() {
            ui_View.calls = []
            mainQ5.initUI()
            var calls = ui_View.calls
            var order = ["loadHWDef", "loadUsbStr", "loadUsbCode", "getMaxProfile",
                         "ui_A1H_GetCurrentProfile", "syncLed"]
            var last = -1
            for (var i = 0; i < order.length; ++i) {
                var at = calls.indexOf(order[i])
                verify(at > last, order[i] + " in order: " + calls.join(","))
                last = at
            }
            compare(mainQ5.menuProf.currentIndex, 1)
            compare(findChild(mainQ5, "menuProf").buttonCount, 3)
        }

        function test_profileChangeSetsTheProfileThenSyncs() {
            ui_View.calls = []
            mainQ5.changeProfile(2)
            var calls = ui_View.calls
            verify(calls.indexOf("ui_21H_SetCurrentProfile") === 0, calls.join(","))
            verify(calls.indexOf("syncLed") > 0)
        }

        // Leaving a page or a profile with unapplied changes asks: apply, discard or stay.
        function test_leavingUnappliedChangesAsks_data() {
            return [
                { tag: "page, apply", leave: "page", answer: 0, applied: true, moved: true },
                { tag: "page, discard", leave: "page", answer: 1, applied: false, moved: true },
                { tag: "page, stay", leave: "page", answer: 2, applied: false, moved: false },
                { tag: "profile, apply", leave: "profile", answer: 0, applied: true, moved: true },
                { tag: "profile, stay", leave: "profile", answer: 2, applied: false, moved: false },
            ]
        }
        function test_leavingUnappliedChangesAsks(data) {
            root.animation_speed = 10
            var asked = []
            mainQ5.ask = function (message, answers) { asked.push({ message: message, answers: answers }) }
            ui_View.ui_88H_GetLEDType = function () { this.calls.push("ui_88H_GetLEDType"); return [2, 63, 4, 0, 7, 0, 0] }
            var backLight = page("backLightPage")
            mainQ5.menuFunc.currentIndex = 3
            mainQ5.show(3)
            settle()
            mainQ5.shownProfile = 0
            mainQ5.menuProf.currentIndex = 0
            verify(mainQ5.unappliedPages().length === 0)
            backLight.brightnessLevel = 2
            compare(mainQ5.unappliedPages(), [backLight])
            ui_View.calls = []
            if (data.leave === "page")
                mainQ5.menuFunc.clickRow(2)
            else
                mainQ5.menuProf.selectProfile(2)
            compare(asked.length, 1)
            compare(asked[0].message, "THE CHANGES ON THIS PAGE ARE NOT APPLIED.")
            compare(asked[0].answers.map(function (a) { return a.text }), ["APPLY", "DISCARD", "STAY"])
            compare(ui_View.calls, [])
            asked[0].answers[data.answer].action()
            settle()
            // Applying reads the stored lighting to keep its first five values; discarding re-reads it.
            compare(ui_View.calls.indexOf("ui_88H_GetLEDType") >= 0, data.answer !== 2)
            compare(mainQ5.unappliedPages().length === 0, data.answer !== 2)
            if (data.leave === "page") {
                compare(mainQ5.currentPage, data.moved ? 2 : 3)
                compare(mainQ5.menuFunc.currentIndex, data.moved ? 2 : 3)
            } else {
                compare(mainQ5.shownProfile, data.moved ? 2 : 0)
                compare(mainQ5.menuProf.currentIndex, data.moved ? 2 : 0)
                compare(ui_View.calls.indexOf("ui_21H_SetCurrentProfile") >= 0, data.moved)
            }
            backLight.initUI()
            delete ui_View.ui_88H_GetLEDType
            mainQ5.ask = null
            mainQ5.show(-1)
            settle()
            mainQ5.menuFunc.currentIndex = -1
        }

        function test_powerOnSlidesTheMenusInThenShowsThePage() {
            root.animation_speed = 10
            mainQ5.menuFunc.currentIndex = 2
            mainQ5.playOnPowerOn()
            verify(!mainQ5.pageArea.visible)
            tryCompare(mainQ5.pageArea, "visible", true, 2000)
            compare(mainQ5.menuFunc.x, 8)
            compare(mainQ5.menuProf.x, 1000 - mainQ5.menuProf.width - 8)
            compare(mainQ5.currentPage, 2)
            settle()
            mainQ5.menuFunc.currentIndex = -1
        }
    }

    // Pages come only when needed: the one the area opens on in the background after initUI, any
    // other when opened or when ALL SAVE needs it, each filled as initUI fills it.
    TestCase {
        name: "Main_Q5Pages"
        when: windowShown

        function count(name) {
            return ui_View.calls.filter(function (c) { return c === name }).length
        }
        function started() {
            root.animation_speed = 10
            var m = createTemporaryObject(freshMain, root)
            compare([m.keyPage, m.macroPage, m.colorPage, m.backLightPage], [null, null, null, null])
            verify(!findChild(m, "keyPage"))
            ui_View.calls = []
            m.initUI()
            m.pageArea.visible = true
            return m
        }

        // The lighting is read once a frame is out; the first page comes in the background. The key
        // page shows no lighting: it is filled without waiting for the read.
        function test_theFirstPageComesInTheBackgroundFilled() {
            var m = started()
            compare(count("syncLed"), 0)
            compare(m.keyPage, null)
            tryVerify(function () { return m.keyPage !== null }, 5000)
            compare(findChild(m, "keyPage"), m.keyPage)
            verify(ui_View.calls.indexOf("ui_82H_GetKeyboardMode") >= 0, ui_View.calls.join(","))
            tryCompare(m, "ledSyncPending", false, 5000)
            compare(count("syncLed"), 1)
            compare([m.macroPage, m.colorPage, m.backLightPage], [null, null, null])
        }

        // A lighting page is filled only after the keyboard's lighting was asked for.
        function test_aLightingPageWaitsForTheLightingRead() {
            var m = started()
            m.needPage(2)
            verify(m.colorPage !== null)
            var read = ui_View.calls.indexOf("syncLed")
            verify(read >= 0, ui_View.calls.join(","))
            verify(ui_View.calls.indexOf("ui_88H_GetLEDType") > read, ui_View.calls.join(","))
            compare(count("syncLed"), 1)
        }

        // However soon the menus have slid in, the page area shows with its page made.
        function test_theAreaShowsWithItsPage() {
            var m = started()
            m.pageArea.visible = false
            m.playOnPowerOn()
            tryCompare(m.pageArea, "visible", true, 2000)
            verify(m.keyPage !== null)
            verify(m.keyPage.visible)
            compare(m.currentPage, 0)
        }

        function test_anOpenedPageIsThereWhenItSlidesIn() {
            var m = started()
            m.show(2)
            verify(m.colorPage !== null)
            verify(m.colorPage.visible)
            compare(count("ui_92H_GetUserPicture"), 5)
            tryCompare(m, "slidingIn", false, 2000)
            // Made while the page shown slides out; shown with its colours read again.
            ui_View.calls = []
            m.show(3)
            verify(m.slidingOut)
            tryCompare(m, "slidingOut", false, 2000)
            tryCompare(m, "slidingIn", false, 2000)
            compare(m.currentPage, 3)
            compare(m.backLightPage.y, 46)
            verify(m.backLightPage.visible)
            compare(count("ui_B0H_GetColor"), 2)
            compare(m.macroPage, null)
        }

        function test_allSaveMakesThePagesFirstInTheirOrder() {
            var m = started()
            m.show(2)
            ui_View.calls = []
            m.totalApply()
            verify(m.pagesReady)
            var calls = ui_View.calls
            // Filled (the key page before the backlighting page), then applied: the backlighting
            // page reads the stored lighting to keep its first five values.
            var applying = calls.indexOf("beginApply")
            verify(calls.indexOf("ui_82H_GetKeyboardMode") < calls.indexOf("ui_B0H_GetColor"), calls.join(","))
            verify(calls.indexOf("ui_B0H_GetColor") < applying, calls.join(","))
            verify(calls.lastIndexOf("ui_88H_GetLEDType") > applying, calls.join(","))
        }
    }
}
