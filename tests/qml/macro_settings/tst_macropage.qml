// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/Q5"
import "qrc:/modules/qml/basic/LookDefaults.js" as LookDefaults
import "qrc:/modules/qml/basic/SkinPictures.js" as SkinPictures
import "../support"

Item {
    id: root
    width: 800
    height: 420

    property int globalSetting_size: 11
    property color globalSetting_color: "#FF00FFFF"
    property color globalSetting_color_enable: "#FFAAAAAA"
    property color globalSetting_color_disable: "#80FFFFFF"
    property string globalSetting_fontFamily: "Arial"
    property int animation_speed: 10
    property int skin_No: 1
    property var globalSetting_stringList: LookDefaults.builtInStrings()
    readonly property var skin: SkinPictures.inFolder("")

    // The macro library as a map of name -> step lines; records what the page asks of it.
    property var ui_View: ViewDouble {
        property var files: ({})
        property bool refuseSaves: false
        function getMacroIniNames() { return Object.keys(files).sort().map(function (n) { return n + ".bin" }) }
        function loadMacroIni(name) { _record("load " + name); return files[name] ? files[name].slice() : [] }
        function saveMacroIni(name, lines) {
            _record("save " + name)
            if (refuseSaves || files[name] === undefined)
                return false
            files[name] = lines.slice()
            return true
        }
        function renameMacroIniFile(oldName, newName) {
            _record("rename " + oldName + " -> " + newName)
            if (files[oldName] === undefined || files[newName] !== undefined)
                return
            files[newName] = files[oldName]
            delete files[oldName]
        }
        function loadMacroIniFromFile(name) { _record("import " + name); files[name] = ["Z    [Down]"] }
        function saveMacroIniToFile(name) { _record("export " + name) }
    }

    Item {
        id: _KeyCodeString
        property var names: ({ 4: "A", 5: "B", 6: "C", 7: "D" })
        function keycodeTostr(code) { return names[code] }
        function mousecodeTostr(code) {
            return ({ 0xF0: "MS-L", 0xF1: "MS-R", 0xF2: "MS-M", 0xF3: "MS-B4", 0xF4: "MS-B5" })[code]
        }
    }

    Page_Macro { id: page }

    TestCase {
        name: "MacroPage"
        when: windowShown

        function init() {
            ui_View.files = { "Alpha": ["1   [Delay]", "2   [Delay]", "3   [Delay]", "4   [Delay]"],
                              "Beta": ["X    [Down]", "X      [Up]"], "Gamma": [] }
            ui_View.refuseSaves = false
            page.isRecordStart = false
            page.scrapbook = ""
            page.delayValue = 1000
            page.delayInput.text = "1000"
            page.keyField.setKeycodeUSB(-1)
            page.initUI()
            page.macroList.lvItems.currentIndex = -1
            page.refreshMacroActions()
            ui_View.calls = []
        }

        function lines() { return page.getAllMacroActions() }
        function selectMacro(name) {
            var i = ["Alpha", "Beta", "Gamma"].indexOf(name)
            var row = page.macroList.lvItems.itemAtIndex(i)
            verify(row !== null)
            mouseClick(row)
        }
        function selectStep(i) { page.stepList.lvItems.currentIndex = i }
        function click(button) { mouseClick(button) }

        function test_macroListShowsNamesWithoutExtension() {
            compare(page.macroModel.count, 3)
            compare(page.macroModel.get(1).textX, "Beta")
            compare(page.macroModel.get(1).textR, "")
        }

        function test_clickingSelectedMacroAgainClearsSteps() {
            selectMacro("Beta")
            compare(page.getCurrentMacroName(), "Beta")
            compare(lines(), ["X    [Down]", "X      [Up]"])
            compare(page.stepModel.get(0).textX, "X")
            compare(page.stepModel.get(0).textR, "    [Down]")
            selectMacro("Beta")
            compare(page.getCurrentMacroName(), "")
            compare(page.stepModel.count, 0)
        }

        function test_stepListFollowsTheNewRow() {
            var many = []
            for (var i = 0; i < 30; ++i)
                many.push(i + "   [Delay]")
            ui_View.files["Alpha"] = many
            selectMacro("Alpha")
            var view = page.stepList.lvItems
            compare(view.contentY, view.originY, "the list starts at its top")
            page.addDelay()
            compare(lines().length, 31)
            tryVerify(function() { return view.contentY + view.height >= view.contentHeight - 1 }, 1000,
                      "the new last row is in sight")
        }

        function test_keyInsertedBeforeTheThirdRowWhichStaysSelected() {
            selectMacro("Alpha")
            selectStep(2)
            click(page.keyField)
            page.detectKeyboard(true, 5)
            compare(page.keyField.tmpKeyString, "B")
            verify(page.keyAddButton.enabled)
            click(page.keyAddButton)
            compare(lines(), ["1   [Delay]", "2   [Delay]", "B    [Down]", "B      [Up]", "3   [Delay]",
                              "4   [Delay]"])
            compare(page.selectedStep, 4)
            compare(page.getCurrentMacroActions(), "3   [Delay]")
            compare(ui_View.files["Alpha"], lines())
        }

        function test_delayInput_data() {
            return [
                { tag: "5 becomes 10", keys: "5", shown: "10", value: 10 },
                { tag: "65535 accepted", keys: "65535", shown: "65535", value: 65535 },
                { tag: "sixth digit refused", keys: "123456", shown: "12345", value: 12345 },
                { tag: "above the range is capped", keys: "99999", shown: "65535", value: 65535 },
                { tag: "empty keeps the last value", keys: "", shown: "1000", value: 1000 }
            ]
        }
        function test_delayInput(d) {
            selectMacro("Gamma")
            page.delayInput.forceActiveFocus()
            page.delayInput.selectAll()
            keyClick(Qt.Key_Delete)
            for (var i = 0; i < d.keys.length; ++i)
                keyClick(d.keys.charAt(i))
            keyClick(Qt.Key_Return)
            compare(page.delayInput.activeFocus, false)
            compare(page.delayInput.text, d.shown)
            compare(page.delayValue, d.value)
            click(page.delayAddButton)
            compare(lines(), [d.shown + "   [Delay]"])
        }

        function test_delayAddWhileTypingTakesTheNumberFirst() {
            selectMacro("Gamma")
            page.delayInput.forceActiveFocus()
            page.delayInput.selectAll()
            keyClick("5")
            click(page.delayAddButton)
            compare(lines(), ["10   [Delay]"])
            compare(page.delayInput.text, "10")
        }

        function test_cutPastesOnceCopyPastesAgain() {
            selectMacro("Alpha")
            selectStep(0)
            click(page.cutButton)
            compare(lines(), ["2   [Delay]", "3   [Delay]", "4   [Delay]"])
            page.stepList.lvItems.currentIndex = -1
            verify(page.pasteButton.enabled)
            click(page.pasteButton)
            compare(lines(), ["2   [Delay]", "3   [Delay]", "4   [Delay]", "1   [Delay]"])
            verify(!page.pasteButton.enabled)
            click(page.pasteButton)
            compare(page.stepModel.count, 4)

            selectStep(1)
            click(page.copyButton)
            page.stepList.lvItems.currentIndex = -1
            click(page.pasteButton)
            click(page.pasteButton)
            compare(lines().slice(4), ["3   [Delay]", "3   [Delay]"])
            compare(ui_View.files["Alpha"], lines())
        }

        function test_clipboardSurvivesAChangeOfMacro() {
            selectMacro("Beta")
            selectStep(1)
            click(page.copyButton)
            selectMacro("Gamma")
            click(page.pasteButton)
            compare(ui_View.files["Gamma"], ["X      [Up]"])
        }

        function test_deleteSelectsTheNextRow() {
            selectMacro("Alpha")
            selectStep(1)
            click(page.deleteButton)
            compare(lines(), ["1   [Delay]", "3   [Delay]", "4   [Delay]"])
            compare(page.getCurrentMacroActions(), "3   [Delay]")
            selectStep(2)
            click(page.deleteButton)
            compare(page.selectedStep, -1)
            verify(!page.deleteButton.enabled)
        }

        function test_failingSaveClearsTheList() {
            selectMacro("Alpha")
            ui_View.refuseSaves = true
            click(page.delayAddButton)
            compare(page.stepModel.count, 0)
        }

        function test_mouseButtonAddsPressAndRelease() {
            selectMacro("Gamma")
            page.mouseList.setCurIndex(3)
            click(page.mouseAddButton)
            compare(lines(), ["MS-B4    [Down]", "MS-B4      [Up]"])
        }

        function test_recordingTakesNamedKeysOnly() {
            selectMacro("Beta")
            verify(!page.stopButton.enabled)
            click(page.recordButton)
            verify(page.isRecordStart)
            compare(page.stepModel.count, 0)
            verify(!page.recordButton.enabled)
            verify(page.stopButton.enabled)
            verify(!page.macroList.enabled)
            compare(ui_View.calls.indexOf("save Beta"), -1)
            page.detectKeyboard(true, 4)
            page.detectKeyboard(true, 200)
            page.detectKeyboard(false, 4)
            click(page.stopButton)
            verify(!page.isRecordStart)
            compare(ui_View.files["Beta"], ["A    [Down]", "A      [Up]"])
            verify(page.macroList.enabled)
            page.detectKeyboard(true, 6)
            compare(page.stepModel.count, 2)
        }

        function test_recordNeedsAMacro() {
            verify(!page.recordButton.enabled)
            page.startRecord()
            verify(!page.isRecordStart)
        }

        function test_contextMenu() {
            selectMacro("Alpha")
            ui_View.calls = []
            var row = page.macroList.lvItems.itemAtIndex(1)
            mouseClick(row, 10, 10, Qt.RightButton)
            verify(page.contextMenu.visible)
            // Its top left corner at the pointer, as wide as its texts need with room around them.
            var pointer = row.mapToItem(page, 10, 10)
            compare(page.contextMenu.x, pointer.x)
            compare(page.contextMenu.y, pointer.y)
            var rename = findChild(findChild(page.contextMenu, "contextRow2"), "contextLabel")
            verify(rename.implicitWidth + 20 <= page.contextMenu.width, "RENAME keeps clear of the border")
            tryCompare(page.contextMenu, "opacity", 1)
            page.chooseMenuRow(0)
            compare(ui_View.calls, ["import Beta"])
            compare(page.getCurrentMacroName(), "Alpha")
            compare(page.stepModel.count, 4)
            tryCompare(page.contextMenu, "visible", false)

            page.openMenu(0)
            page.chooseMenuRow(0)
            compare(lines(), ["Z    [Down]"])
            page.openMenu(2)
            page.chooseMenuRow(1)
            compare(ui_View.calls.slice(-1), ["export Gamma"])
            page.openMenu(2)
            page.chooseMenuRow(3)
            compare(ui_View.calls.slice(-1), ["export Gamma"])
        }

        function test_renameThroughTheMenu() {
            selectMacro("Gamma")
            ui_View.calls = []
            page.openMenu(2)
            page.chooseMenuRow(2)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick("D")
            keyClick("e")
            keyClick("l")
            keyClick(Qt.Key_Return)
            compare(ui_View.calls, ["rename Gamma -> Del"])
            compare(page.macroModel.get(2).textX, "Del")
            compare(page.getCurrentMacroName(), "Del")
        }

        // The list's one name field, made at the first rename, lies over the name of the row being
        // renamed, shows only while a row is renamed, and Escape leaves the name as it was.
        function test_nameFieldOverTheRenamedRow() {
            var field = findChild(page.macroList, "nameField")
            verify(field === null || !field.visible)
            for (var i = 0; i < 3; ++i) {
                page.macroList.editFileName(i)
                field = findChild(page.macroList, "nameField")
                var row = page.macroList.lvItems.itemAtIndex(i)
                verify(field.visible && field.activeFocus)
                compare(field.text, page.macroModel.get(i).textX)
                var at = field.mapToItem(row, 0, 0)
                compare(at.x, 5)
                compare(at.y, Math.floor((row.height - field.height) / 2))
                compare(field.width, row.nameWidth)
                keyClick("X")
                keyClick(Qt.Key_Escape)
                verify(!field.visible)
            }
            compare(page.macroModel.get(1).textX, "Beta")
            compare(ui_View.calls.filter(function (c) { return c.indexOf("rename") === 0 }), [])
        }

        function test_refusedRenameShowsTheOldName() {
            selectMacro("Alpha")
            page.macroList.editFileName(0)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick("B"); keyClick("e"); keyClick("t"); keyClick("a")
            keyClick(Qt.Key_Return)
            compare(page.macroModel.count, 3)
            compare(page.macroModel.get(0).textX, "Alpha")
            compare(page.getCurrentMacroName(), "Alpha")
            compare(page.stepModel.count, 4)
        }

        function test_hoverLabels() {
            var cutLabel = findChild(page, "editLabel1")
            var pasteLabel = findChild(page, "editLabel2")
            mouseMove(page.cutButton, 5, 5)
            verify(cutLabel.visible)
            compare(cutLabel.text, "CUT")
            mouseMove(page.pasteButton, 5, 5)
            verify(!cutLabel.visible)
            verify(!pasteLabel.visible, "no paste label while there is nothing to paste")
            selectMacro("Alpha")
            selectStep(0)
            click(page.copyButton)
            mouseMove(page.pasteButton, 5, 5)
            verify(pasteLabel.visible)
            compare(pasteLabel.text, "PASTE")
            mouseMove(page, 1, 1)
            verify(!pasteLabel.visible)
        }

        function test_translatedMenuRows() {
            // The menu stays open until a row is chosen, so it may be open when the language changes.
            page.openMenu(0)
            var englishWidth = page.contextMenu.width
            // Opened by key: beside the list, at x 74; a longer text widens it to the left.
            compare(page.contextMenu.x, 74)
            var t = LookDefaults.builtInStrings()
            t[84] = "LADEN"
            t[112] = "UMBENENNEN"
            root.globalSetting_stringList = t
            page.translateStrings()
            compare(page.menuModel.get(0).textX, "LADEN")
            compare(page.menuModel.get(2).textX, "UMBENENNEN")
            compare(page.menuModel.get(3).textX, "CANCEL")
            var label = findChild(findChild(page.contextMenu, "contextRow2"), "contextLabel")
            verify(page.contextMenu.width > englishWidth)
            verify(label.implicitWidth <= page.contextMenu.width - 4, "the longest text fits its row")
            compare(page.contextMenu.x + page.contextMenu.width, 74 + englishWidth)
            page.chooseMenuRow(3)
            root.globalSetting_stringList = LookDefaults.builtInStrings()
            page.translateStrings()
            compare(page.contextMenu.width, englishWidth)
        }
    }
}
