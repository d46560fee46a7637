// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/basic/LookDefaults.js" as LookDefaults

LookRoot {
    id: root

    Loader {
        id: loader
        source: "qrc:/modules/qml/main.qml"
    }
    // Another root, made fresh by the test that looks at what exists before the start.
    Loader {
        id: freshLoader
        active: false
        source: "qrc:/modules/qml/main.qml"
    }
    SignalSpy { id: keySpy; target: loader.item; signalName: "msg_KB" }

    TestCase {
        name: "RootDocument"
        when: windowShown

        function main() { return loader.item }
        // The root stays hidden until run(); the tests look at it shown.
        function init() {
            loader.item.visible = true
            loader.item.ensureShell()
            child("mainQ5").ensurePages()
        }
        function child(name) { return findChild(loader.item, name) }

        function test_rootFunctionsExist() {
            var main = loader.item
            verify(main !== null)
            var names = ["initUI", "run", "zzzMorvane", "setProtectUI", "detectKeyboard", "detectMouse",
                         "setSkin", "translateStrings"]
            for (var i = 0; i < names.length; ++i)
                compare(typeof main[names[i]], "function", names[i])
        }

        function test_protectBlocksInputUntilTheTimerEnds() {
            var busy = child("busyIndicator")
            main().setProtectUI(0)
            compare(ui_View.enabled, false)
            verify(busy.visible)
            tryCompare(ui_View, "enabled", true, 1000)
            verify(!busy.visible)
        }

        function test_protectDefaultsToOneSecond() {
            main().setProtectUI()
            compare(findChild(main(), "busyIndicator").visible, true)
            compare(ui_View.enabled, false)
            main().setProtectUI(0)
            tryCompare(ui_View, "enabled", true, 1000)
        }

        function test_keyEventsReachTheMainPage() {
            keySpy.clear()
            var mainQ5 = child("mainQ5")
            main().detectKeyboard(true, 41)
            main().detectKeyboard(false, 42)
            compare(keySpy.count, 2)
            compare(mainQ5.lastPressKeyCode, 41)
        }

        function test_detectMouseChangesNothing() {
            var mainQ5 = child("mainQ5")
            var before = mainQ5.lastPressKeyCode
            main().detectMouse(true, 0xF0, 10, 20)
            compare(mainQ5.lastPressKeyCode, before)
            compare(ui_View.enabled, true)
        }

        function test_skinPicturesFollowTheSkinNumber() {
            var page = child("globalOptions")
            compare(main().skin.slider.toString(), "file:modules/img/skin1/common/slider.png")
            compare(main().skin.background.toString(), "file:modules/img/skin1/background.png")
            page.skin_No = 2
            compare(main().skin.listFnBtn1.toString(), "file:modules/img/skin2/list_fn/btn_1.png")
            page.skin_No = 1
        }

        function test_unreadableCustomBackgroundFallsBackToTheSkin() {
            var page = child("globalOptions")
            var skinImage = child("skinBackground")
            var custom = child("customBackground")
            verify(skinImage.visible)
            ignoreWarning(new RegExp("Cannot open: file:///nonexistent/q5-background.png"))
            page.isCustomBackground = true
            main().sourceCustomBackground = "file:///nonexistent/q5-background.png"
            compare(custom.source.toString(), "file:///nonexistent/q5-background.png")
            tryCompare(custom, "status", Image.Error)
            verify(!custom.visible)
            verify(skinImage.visible)
            page.isCustomBackground = false
            main().sourceCustomBackground = ""
        }

        function test_customBackgroundIsDecodedAtTheSizeShown_data() {
            return [
                { tag: "photo, 3:2", width: 3000, height: 2000, decodedWidth: 1000, decodedHeight: 667 },
                { tag: "wider than the window", width: 4000, height: 1000, decodedWidth: 2400, decodedHeight: 600 },
                { tag: "smaller than the window", width: 500, height: 300, decodedWidth: 500, decodedHeight: 300 }
            ]
        }
        function test_customBackgroundIsDecodedAtTheSizeShown(d) {
            var url = "file://" + testPictures + "/" + d.width + "x" + d.height + ".png"
            var page = child("globalOptions")
            var custom = child("customBackground")
            page.isCustomBackground = true
            main().sourceCustomBackground = url
            tryCompare(custom, "status", Image.Ready)
            tryCompare(custom, "implicitHeight", d.decodedHeight)
            compare(custom.implicitWidth, d.decodedWidth)
            compare(custom.width, main().width)
            compare(custom.height, main().height)
            verify(custom.visible)
            verify(!child("skinBackground").visible)
            compare(child("skinBackground").source.toString(), "")
            // The skin's background carries its frame; only the custom one gets the frame layer.
            var frame = child("frameOverCustomBackground")
            verify(frame.visible)
            compare(frame.children[0].source.toString(), main().skin.frameTop)
            page.isCustomBackground = false
            main().sourceCustomBackground = ""
            compare(frame.children[0].source.toString(), "")
            compare(child("skinBackground").source.toString(), main().skin.background)
        }

        function test_missingStringsShowTheBuiltInText() {
            var page = child("globalOptions")
            var saved = page._StringList
            page._StringList = ["Noto Sans", "OPTIONEN"]
            compare(main().globalSetting_stringList[1], "OPTIONEN")
            compare(main().globalSetting_stringList[114], "ALL SAVE")
            compare(main().globalSetting_stringList.length, LookDefaults.STRING_COUNT)
            page._StringList = saved
        }

        // Texts come from language and settings files: markup in them must show as typed.
        function test_everyTextIsPlain() {
            var page = child("globalOptions")
            var saved = page._StringList
            page._StringList = ["Noto Sans", "<img src=\"file:///etc/hostname\"><b>OPTIONS</b>"]
            var texts = 0
            var rich = []
            var walk = function(item) {
                if (item.textFormat !== undefined) {
                    ++texts
                    if (item.textFormat !== Text.PlainText)
                        rich.push(item + " " + item.text)
                }
                for (var i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(main())
            page._StringList = saved
            verify(texts > 50, "texts found: " + texts)
            compare(rich, [])
        }

        function test_bottomBarShowsTheKeyboardState_data() {
            return [
                { tag: "before the first check", state: undefined, text: "NO KEYBOARD", lit: false, hint: true },
                { tag: "no keyboard", state: { link: "absent", product: "Q5" }, text: "NO KEYBOARD", lit: false,
                  hint: true },
                { tag: "connected", state: { link: "connected", product: "Q5 Gaming Keyboard", firmware: "01.05" },
                  text: "Q5 Gaming Keyboard CONNECTED · FIRMWARE 01.05", lit: true, hint: false },
                { tag: "no permission", state: { link: "denied", product: "Q5" },
                  text: "Q5 FOUND BUT CANNOT BE OPENED — PERMISSION", lit: false, hint: false },
                { tag: "changes waiting", state: { link: "absent", unsent: true },
                  text: "NO KEYBOARD   ·   CHANGES WAITING FOR THE KEYBOARD", lit: false, hint: true },
            ]
        }
        function test_bottomBarShowsTheKeyboardState(data) {
            main().setDeviceState(data.state)
            var text = findChild(child("menuDown"), "deviceStateText")
            compare(text.text, data.text)
            compare(text.lit, data.lit)
            // Without a keyboard the line says what to check and how to try the program anyway,
            // beside the state and clear of the buttons.
            var hint = findChild(child("menuDown"), "noKeyboardHint")
            compare(hint.visible, data.hint)
            if (data.hint) {
                verify(hint.text.indexOf("--virtual-keyboard") >= 0, hint.text)
                verify(hint.x >= text.x + text.width)
                verify(hint.x + hint.width <= findChild(child("menuDown"), "resetButton").x)
                verify(!hint.truncated)
            }
            main().setDeviceState({ link: "absent" })
        }
        function test_noKeyboardHintGivesWayToAResult() {
            main().setDeviceState({ link: "absent" })
            var bar = child("menuDown")
            var hint = findChild(bar, "noKeyboardHint")
            bar.totalResult.clear()
            verify(hint.visible)
            bar.totalResult.show("stored")
            verify(!hint.visible)
            bar.totalResult.clear()
            verify(hint.visible)
        }

        function test_busyIndicatorShowsForTheWholeTransfer() {
            var busy = child("busyIndicator")
            main().setDeviceState({ link: "connected", busy: true })
            verify(busy.visible)
            compare(busy.text, "SENDING ......")
            // A protection that ends while the transfer still runs leaves the indicator on.
            main().setProtectUI(0)
            tryCompare(ui_View, "enabled", true, 1000)
            verify(busy.visible)
            main().setDeviceState({ link: "connected", busy: false })
            verify(!busy.visible)
            compare(busy.text, "LOADING ......")
            // Clear of the page area, where the key legends are.
            verify(busy.y + busy.height <= child("pageArea").y)
        }

        function test_allResetAsksFirst_data() {
            return [
                { tag: "stay", answer: 1, resets: false },
                { tag: "reset", answer: 0, resets: true },
            ]
        }
        function test_allResetAsksFirst(data) {
            var dialog = child("confirmDialog")
            ui_View.calls = []
            child("menuDown").btnTotalResetClicked()
            verify(dialog.visible)
            compare(findChild(dialog, "confirmMessage").text, "RESET EVERY PAGE TO THE FACTORY SETTINGS?")
            compare(ui_View.calls.indexOf("loadDefaultProfile"), -1)
            // The answers are laid out in a row at the next polish.
            tryVerify(function () { return findChild(dialog, "answer1").x > 0 })
            mouseClick(findChild(dialog, "answer" + data.answer))
            verify(!dialog.visible)
            compare(ui_View.calls.indexOf("loadDefaultProfile") >= 0, data.resets)
            compare(ui_View.enabled, !data.resets)
            main().setProtectUI(0)
            tryCompare(ui_View, "enabled", true, 1000)
        }

        // The view reports each apply under the ticket it gave; the label that waits for it shows it.
        function test_applyResultsReachTheirButtons_data() {
            return [
                { tag: "page apply succeeds", start: "colorPage", result: "applied", where: "colorPage",
                  text: "APPLIED" },
                { tag: "page apply fails", start: "backLightPage", result: "failed", where: "backLightPage",
                  text: "NOT APPLIED — TRANSFER FAILED" },
                { tag: "all save finds the link busy", start: "total", result: "busy", where: "total",
                  text: "NOT APPLIED — KEYBOARD BUSY" },
                { tag: "all save without keyboard", start: "total", result: "stored", where: "total",
                  text: "SAVED — WILL BE SENT WHEN THE KEYBOARD IS CONNECTED" },
                { tag: "waiting changes sent on return", start: "", result: "applied", where: "total",
                  text: "WAITING CHANGES SENT" },
            ]
        }
        function test_applyResultsReachTheirButtons(data) {
            ui_View.beginApply = function () { return 7 }
            ui_View.endApply = function (ticket) { }
            if (data.start === "total")
                findChild(child("menuDown"), "applyButton").clicked()
            else if (data.start !== "")
                findChild(child(data.start), "applyButton").clicked()
            main().applyFinished(data.start === "" ? 99 : 7, data.result)
            var label = data.where === "total" ? findChild(child("menuDown"), "totalResult")
                                               : findChild(child(data.where), "applyResult")
            compare(label.text, data.text)
            compare(label.opacity, 1)
            // A result nobody waits for any more shows nowhere else.
            verify(!child("colorPage").applyFinished(7, "failed"))
            label.clear()
            delete ui_View.beginApply
            delete ui_View.endApply
            main().setProtectUI(0)
            tryCompare(ui_View, "enabled", true, 1000)
        }

        // The keyboard alone cannot confirm by accident: Escape and Enter give the harmless answer,
        // and Tab stays among the answers.
        function test_keysAnswerTheHarmlessWay_data() {
            return [
                { tag: "escape", keys: [Qt.Key_Escape], resets: false },
                { tag: "enter", keys: [Qt.Key_Return], resets: false },
                { tag: "tab round to the first answer, then enter", keys: [Qt.Key_Tab, Qt.Key_Return], resets: true },
                { tag: "tab twice comes back", keys: [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Return], resets: false },
            ]
        }
        function test_keysAnswerTheHarmlessWay(data) {
            var dialog = child("confirmDialog")
            ui_View.calls = []
            child("menuDown").btnTotalResetClicked()
            verify(dialog.activeFocus)
            for (var i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
            verify(!dialog.visible)
            compare(ui_View.calls.indexOf("loadDefaultProfile") >= 0, data.resets)
            main().setProtectUI(0)
            tryCompare(ui_View, "enabled", true, 1000)
        }

        function test_settingsPanelDimsTheRest() {
            var page = child("globalOptions")
            page._AnimationSpeed = 10
            var panel = child("settingPanel")
            var menuUp = child("menuUp")
            menuUp.isGlobalSettingSelect = true
            verify(panel.visible)
            compare(child("mainQ5").enabled, false)
            compare(child("mainQ5").opacity, 0.2)
            compare(child("menuDown").opacity, 0.2)
            // Closing while the opening still runs finishes the opening first, then hides.
            menuUp.isGlobalSettingSelect = false
            tryCompare(panel, "visible", false)
            compare(child("mainQ5").enabled, true)
            compare(child("menuDown").opacity, 1.0)
            page._AnimationSpeed = 800
        }

        function test_startThenCloseWithAnimationsOff() {
            var page = child("globalOptions")
            page._AnimationSpeed = 10
            ui_View.sounds = []
            main().run()
            verify(main().visible)
            compare(ui_View.sounds[0], 1)
            tryCompare(child("menuUp"), "y", 0, 2000)
            tryCompare(child("menuDown"), "y", 560, 2000)
            tryCompare(child("environment"), "opacity", 1, 2000)
            compare(child("logo").y, 4)
            tryCompare(child("pageArea"), "visible", true, 2000)
            compare(child("menuFunc").x, 8)

            // Once the first frame is out the rest comes in one step, with nothing left to run.
            main().run()
            main().finishStartAtOnce()
            compare(child("menuUp").y, 0)
            compare(child("menuDown").y, 560)
            compare(child("environment").opacity, 1)
            compare(main().decorationOpacity, 1)
            compare(child("logo").y, 4)
            compare(child("logo").opacity, 1)
            compare(child("menuProf").x, 1000 - child("menuProf").width - 8)
            verify(child("pageArea").visible)
            compare(child("pageContent").x, 0)
            var mainQ5 = child("mainQ5")
            compare(mainQ5.currentPage, child("menuFunc").currentIndex)
            verify(!mainQ5.slidingIn && !mainQ5.slidingOut)

            ui_Ctl.minimized = 0
            mouseClick(findChild(child("menuUp"), "closeButton"))
            tryCompare(ui_Ctl, "minimized", 1, 1000)
            compare(main().height, 0)
            main().height = 600
            page._AnimationSpeed = 800
        }

        // The question comes after the start animation, or at once when asked for before; the rules
        // panel only when it is opened.
        function test_dialogsAreMadeAfterTheStartOrWhenNeeded() {
            freshLoader.active = true
            var fresh = freshLoader.item
            fresh.visible = true
            compare(findChild(fresh, "confirmDialog"), null)
            compare(findChild(fresh, "appRulesPanel"), null)
            fresh.ask("?", [{ text: "OK", action: null }])
            var dialog = findChild(fresh, "confirmDialog")
            verify(dialog !== null && dialog.visible)
            dialog.choose(0)
            verify(!dialog.visible)
            fresh.needShell().settingsOptions._AnimationSpeed = 10
            fresh.run()
            // The start animation has run (its last step shows the decoration).
            tryCompare(fresh, "decorationOpacity", 1, 5000)
            compare(findChild(fresh, "appRulesPanel"), null)
            fresh.openAppRules()
            verify(findChild(fresh, "appRulesPanel") !== null)
            freshLoader.active = false
        }

        // The window's first frame waits for neither the shell nor what initUI reads for the pages:
        // initUI takes the stored skin and animation speed at once, the rest when the shell comes,
        // the stored language included.
        function test_theShellComesAfterTheStart() {
            ui_View.loadApConfig = function () { return [1, 2, 0, 1, 0] }
            ui_View.chkLanguages = function () { return { "JAPANESE": "059000" } }
            ui_View.getGlobalStrings = function (code) {
                var table = LookDefaults.builtInStrings().slice()
                table[74] = code === "059000" ? "キー" : table[74]
                return table
            }
            ui_View.calls = []
            freshLoader.active = true
            var fresh = freshLoader.item
            compare(fresh.shell, null)
            compare(findChild(fresh, "mainQ5"), null)
            fresh.initUI()
            compare(fresh.skin_No, 2)
            compare(fresh.animation_speed, 10)
            compare(fresh.skin.web0.toString(), "file:modules/img/skin2/frame/web_0.png")
            compare(ui_View.calls.indexOf("ui_A1H_GetCurrentProfile"), -1)
            verify(ui_View.calls.indexOf("setEnableAudio") >= 0, "the stored sound choice before the sounds come up")
            var shell = fresh.needShell()
            verify(shell !== null && findChild(fresh, "mainQ5") === shell.mainQ5)
            verify(ui_View.calls.indexOf("ui_A1H_GetCurrentProfile") >= 0)
            compare(shell.settingsOptions.skin_No, 2)
            compare(fresh.skin_No, 2)
            // The panel's controls come when it first opens, showing the options read before.
            compare(findChild(fresh, "globalSetting"), null)
            shell.menuUp.isGlobalSettingSelect = true
            var page = findChild(fresh, "globalSetting")
            verify(page !== null)
            compare(page.skinList.getCurIndex(), 1)
            compare(page.animationList.getCurIndex(), 1)
            compare(page.languageModel.get(0).code, "059000")
            shell.menuUp.isGlobalSettingSelect = false
            compare(fresh.animation_speed, 10)
            compare(shell.mainQ5.menuFunc.rowTexts[0], "キー")
            delete ui_View.loadApConfig
            delete ui_View.chkLanguages
            delete ui_View.getGlobalStrings
            freshLoader.active = false
        }

        function test_dragMovesTheWindow() {
            ui_Ctl.dx = 0
            ui_Ctl.dy = 0
            // A point of the drag area no other item covers. The double does not move the
            // window, so each move reports its distance from the pressed point.
            mousePress(main(), 600, 570)
            mouseMove(main(), 610, 565)
            mouseMove(main(), 625, 580)
            mouseRelease(main(), 625, 580)
            compare(ui_Ctl.dx, 10 + 25)
            compare(ui_Ctl.dy, -5 + 10)
        }
    }
}
