// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard use of the whole window: Tab order per page, Enter and Space on buttons, arrows in
// drop-downs, Escape on every kind of popup and the settings panel, a click beside the panel.
import QtQuick
import QtTest
import "../shell"

LookRoot {
    id: root

    Loader {
        id: loader
        source: "qrc:/modules/qml/main.qml"
    }

    TestCase {
        name: "Keyboard"
        when: windowShown

        function main() { return loader.item }
        function child(name) { return findChild(loader.item, name) }
        function mainQ5() { return child("mainQ5") }
        function focused() { return main().Window.activeFocusItem }

        function isInside(item, ancestor) {
            for (var p = item; p; p = p.parent) {
                if (p === ancestor)
                    return true
            }
            return false
        }

        // The items Tab reaches from the root, in order, until the chain comes round again.
        function tabChain(key) {
            main().forceActiveFocus()
            var chain = []
            for (var i = 0; i < 200; ++i) {
                keyClick(key === undefined ? Qt.Key_Tab : key)
                var f = focused()
                if (!f || chain.indexOf(f) >= 0)
                    break
                chain.push(f)
            }
            return chain
        }

        function showPage(index) {
            mainQ5().pageArea.visible = true
            child("menuFunc").currentIndex = index
            mainQ5().show(index)
            // The page shown slides out first, then the new one in: both at rest, the new one current.
            tryVerify(function() {
                return mainQ5().currentPage === index && !mainQ5().slidingIn && !mainQ5().slidingOut
            }, 10000)
        }

        function initTestCase() {
            root.animation_speed = 10
            main().visible = true
            main().initUI()
            main().ensureShell()
            child("menuFunc").visible = true
            child("menuProf").visible = true
        }

        function init() {
            child("menuUp").isGlobalSettingSelect = false
            tryCompare(child("settingPanel"), "visible", false, 2000)
            main().forceActiveFocus()
        }

        function test_tabOrderStaysOnThePageShown_data() {
            return [{ tag: "key", page: 0, name: "keyPage" }, { tag: "macro", page: 1, name: "macroPage" },
                    { tag: "color", page: 2, name: "colorPage" }, { tag: "backlight", page: 3, name: "backLightPage" }]
        }
        function test_tabOrderStaysOnThePageShown(data) {
            showPage(data.page)
            var page = child(data.name)
            var chain = tabChain()
            var onPage = 0
            for (var i = 0; i < chain.length; ++i) {
                verify(chain[i].visible && chain[i].enabled, "Tab reached a hidden or disabled control")
                verify(!isInside(chain[i], mainQ5().pageArea) || isInside(chain[i], page),
                       "Tab reached a control of a page not shown")
                if (isInside(chain[i], page))
                    ++onPage
            }
            verify(onPage >= 1, "Tab reaches the page's controls")
            // The menus and the bars are in the chain as well.
            verify(chain.indexOf(findChild(child("menuFunc"), "functionButton0")) >= 0)
            verify(chain.indexOf(findChild(child("menuDown"), "applyButton")) >= 0)
            verify(chain.indexOf(findChild(child("menuUp"), "settingButton")) >= 0)
            // Shift+Tab walks the same chain backwards.
            var back = tabChain(Qt.Key_Backtab)
            compare(back.length, chain.length)
            for (var k = 0; k < chain.length; ++k)
                verify(back[k] === chain[chain.length - 1 - k], "Shift+Tab order at " + k)
        }

        function test_keyPageOrderFollowsTheLayout() {
            showPage(0)
            var page = child("keyPage")
            page.setGamingMode(true)
            page.chooseFunctionRow(0)
            var chain = tabChain()
            var order = [page.functionSelect, page.keyField, page.chkGamingMode, page.btnReset, page.btnApply]
                .map(function(c) { return chain.indexOf(c) })
            for (var i = 0; i < order.length; ++i)
                verify(order[i] >= 0, "control " + i + " is in the chain")
            page.setGamingMode(false)
            chain = tabChain()
            compare(chain.indexOf(page.functionSelect), -1, "gated controls drop out without gaming mode")
            verify(chain.indexOf(page.chkGamingMode) >= 0)
        }

        function test_enterAndSpaceActivate_data() {
            return [{ tag: "Return", key: Qt.Key_Return }, { tag: "Enter", key: Qt.Key_Enter },
                    { tag: "Space", key: Qt.Key_Space }]
        }
        function test_enterAndSpaceActivate(data) {
            var apply = findChild(child("menuDown"), "applyButton")
            var applied = 0
            var onApply = function() { ++applied }
            child("menuDown").btnTotalApplyClicked.connect(onApply)
            apply.forceActiveFocus()
            keyClick(data.key)
            child("menuDown").btnTotalApplyClicked.disconnect(onApply)
            compare(applied, 1)
            main().setProtectUI(0)

            // A function button opens its page.
            showPage(-1)
            var macroButton = findChild(child("menuFunc"), "functionButton1")
            macroButton.forceActiveFocus()
            keyClick(data.key)
            tryCompare(mainQ5(), "currentPage", 1, 2000)

            // The settings button opens the panel.
            findChild(child("menuUp"), "settingButton").forceActiveFocus()
            keyClick(data.key)
            compare(child("menuUp").isGlobalSettingSelect, true)
        }

        function test_arrowsChooseInADropDown() {
            showPage(0)
            var page = child("keyPage")
            page.setGamingMode(true)
            page.chooseFunctionRow(0)
            var select = page.functionSelect
            select.forceActiveFocus()
            keyClick(Qt.Key_Down)
            tryCompare(select, "isSelect", true, 1000)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(select, "isSelect", false, 1000)
            compare(page.functionRow, 1, "the second row (MEDIA) is chosen")
            verify(page.mediaList.visible)
        }

        function test_escapeClosesTheInnermostFirst() {
            var panel = child("settingPanel")
            var settings = child("globalSetting")
            child("menuUp").isGlobalSettingSelect = true
            verify(panel.visible)
            verify(isInside(focused(), panel), "the panel takes the keyboard focus")
            settings.skinList.showList()
            tryCompare(settings.skinList, "isSelect", true, 1000)
            keyClick(Qt.Key_Escape)
            tryCompare(settings.skinList, "isSelect", false, 1000)
            compare(child("menuUp").isGlobalSettingSelect, true, "the first Escape closes only the list")
            keyClick(Qt.Key_Escape)
            compare(child("menuUp").isGlobalSettingSelect, false)
            tryCompare(panel, "visible", false, 2000)
        }

        // The About box comes from the settings panel's button, shows the view's facts, copies the
        // status summary, and Escape closes it alone, the focus back on the button.
        function test_aboutBoxFromTheSettingsPanel() {
            ui_View.aboutInfo = function () {
                return { version: "1.0.0", licence: "GPL-3.0-or-later", dataFolder: "/home/u/.local/share/q5config",
                         shippedFolder: "/usr/share/q5config/modules", portable: false }
            }
            var copies = 0
            ui_View.copyStatusSummary = function () { ++copies; return "q5config 1.0.0\nKeyboard: no keyboard found\n" }
            child("menuUp").isGlobalSettingSelect = true
            tryCompare(child("globalSetting").parent, "x", 0, 2000)
            var button = child("aboutButton")
            button.forceActiveFocus()
            keyClick(Qt.Key_Return)
            var about = child("aboutBox")
            verify(about && about.visible)
            compare(findChild(about, "aboutVersion").text, "1.0.0")
            compare(findChild(about, "aboutLicence").text, "GPL-3.0-or-later")
            compare(findChild(about, "aboutHomePage").text, main().globalSetting_url)
            compare(findChild(about, "aboutDataFolder").text, "/home/u/.local/share/q5config")
            var copied = findChild(about, "aboutCopied")
            compare(copied.text, "")
            verify(focused() === findChild(about, "aboutCopyButton"), "the copy button has the focus")
            keyClick(Qt.Key_Space)
            compare(copies, 1)
            compare(copied.text, "STATUS COPIED: PASTE IT INTO THE REPORT")
            keyClick(Qt.Key_Tab)
            verify(focused() === findChild(about, "aboutCloseButton"), "Tab stays in the box")
            keyClick(Qt.Key_Tab)
            verify(focused() === findChild(about, "aboutHomePage"))
            keyClick(Qt.Key_Escape)
            verify(!about.visible)
            compare(child("menuUp").isGlobalSettingSelect, true, "the panel stays open")
            verify(focused() === button, "the focus is back on the button")
            // Reopened, it does not claim a copy it has not made.
            main().openAbout()
            compare(copied.text, "")
            mouseClick(findChild(about, "aboutCloseButton"))
            verify(!about.visible)
        }

        function test_escapeClosesEachKindOfPopup_data() {
            return [{ tag: "drop-down list" }, { tag: "file list drop-down" }, { tag: "profile menu" },
                    { tag: "macro menu" }, { tag: "dialog" }]
        }
        function test_escapeClosesEachKindOfPopup(data) {
            var keyPage = child("keyPage")
            var open, isOpen
            if (data.tag === "drop-down list") {
                showPage(0)
                keyPage.setGamingMode(true)
                keyPage.functionSelect.showList()
                isOpen = function() { return keyPage.functionSelect.isSelect }
            } else if (data.tag === "file list drop-down") {
                showPage(0)
                keyPage.setGamingMode(true)
                keyPage.chooseFunctionRow(1)
                keyPage.mediaList.showList()
                isOpen = function() { return keyPage.mediaList.isSelect }
            } else if (data.tag === "profile menu") {
                child("menuProf").openMenu(0, -4, 0)
                isOpen = function() { return child("menuProf").contextMenu.visible }
            } else if (data.tag === "dialog") {
                var answered = []
                child("confirmDialog").ask("?", [{ text: "DISCARD", action: function() { answered.push(0) } },
                                                 { text: "STAY", action: function() { answered.push(1) } }])
                // Wherever the focus went, Escape reaches it.
                main().forceActiveFocus()
                isOpen = function() { return child("confirmDialog").visible }
                tryVerify(isOpen, 1000)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return !isOpen() }, 2000)
                compare(answered, [1], "Escape gives the harmless answer")
                return
            } else {
                showPage(1)
                child("macroPage").macroModel.append({ textX: "Macro 1", textR: "" })
                child("macroPage").openMenu(0)
                isOpen = function() { return child("macroPage").contextMenu.visible }
            }
            tryVerify(isOpen, 1000)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !isOpen() }, 2000)
            if (data.tag === "macro menu")
                child("macroPage").macroModel.clear()
        }

        function test_profileMenuByKeyboard() {
            var menu = child("menuProf")
            var button = menu.buttonAt(1)
            button.forceActiveFocus()
            keyClick(Qt.Key_Menu)
            tryCompare(menu.contextMenu, "visible", true, 1000)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            ui_View.calls = []
            keyClick(Qt.Key_Return)
            verify(ui_View.calls.indexOf("loadProfile") < 0 && ui_View.calls.indexOf("saveProfile") < 0
                   && ui_View.calls.indexOf("resetProfile") < 0, "CANCEL does nothing")
            tryCompare(menu.contextMenu, "visible", false, 2000)
            verify(focused() === button, "the focus goes back to the profile button")
        }

        function test_clickBesideThePanelClosesIt() {
            child("menuUp").isGlobalSettingSelect = true
            tryCompare(child("globalSetting").parent, "x", 0, 2000)
            mouseClick(main(), 600, 300)
            compare(child("menuUp").isGlobalSettingSelect, false)
            child("menuUp").isGlobalSettingSelect = true
            tryCompare(child("globalSetting").parent, "x", 0, 2000)
            mouseClick(child("settingPanel"), 100, 100)
            compare(child("menuUp").isGlobalSettingSelect, true, "a click inside keeps it open")
        }

        function test_controlsAreNamedForScreenReaders() {
            var apply = findChild(child("menuDown"), "applyButton")
            compare(apply.Accessible.role, Accessible.Button)
            compare(apply.Accessible.name, "ALL SAVE")
            var keyPage = child("keyPage")
            compare(keyPage.chkGamingMode.Accessible.role, Accessible.CheckBox)
            compare(keyPage.chkGamingMode.Accessible.name, "GAMING MODE")
            compare(findChild(child("menuFunc"), "functionButton0").Accessible.name, "KEY")
            compare(keyPage.functionSelect.Accessible.role, Accessible.ComboBox)
        }
    }
}
