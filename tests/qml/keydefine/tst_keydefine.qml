// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/Q5"
import "qrc:/modules/qml/basic/SkinPictures.js" as SkinPictures
import "../support"

Item {
    id: mainIten
    width: 1000
    height: 600

    // Look values and pictures the page reads from the main window.
    property int globalSetting_size: 11
    property color globalSetting_color: "#FF00FFFF"
    property color globalSetting_color_enable: "#FFAAAAAA"
    property color globalSetting_color_disable: "#80FFFFFF"
    property string globalSetting_fontFamily: "Arial"
    property int animation_speed: 10
    property int skin_No: 1
    property var globalSetting_stringList: ["Arial", "OPTIONS"]
    readonly property var skin: SkinPictures.inFolder("")

    property int protectCount: 0
    function setProtectUI(interval) { protectCount++ }

    // Key names by usage code, as the key code strings give them.
    QtObject {
        id: _KeyCodeString
        property var names: ({ 4: "A", 5: "B", 41: "ESC", 0x29: "ESC" })
        function keycodeTostr(code) { return names[code] }
    }

    // Records what the page sends; stored assignments per profile, macros by name.
    property var ui_View: ViewDouble {
        property var stored: ({})
        property var keyMatrices: []
        property var modes: []
        property int keyboardMode: 1
        property var macroFiles: ["Alpha.bin", "Beta.bin", "Gamma.bin"]
        property var macroConfigs: ({ "Alpha": [0, 1], "Beta": [3, 2], "Gamma": [-1, 1] })
        property var configWrites: []
        property var uploads: []
        function getKeydefines(n) {
            var l = []
            for (var i = 0; i < n; ++i)
                l.push(stored[i] !== undefined ? stored[i] : [])
            return l
        }
        function ui_0C0DH_SetKeyMatrix(src) { var l = keyMatrices.slice(); l.push(src); keyMatrices = l }
        function ui_82H_GetKeyboardMode() { return keyboardMode }
        function ui_02H_SetKeyboardMode(m) { var l = modes.slice(); l.push(m); modes = l }
        function getMacroIniNames() { return macroFiles }
        function loadMacroIniConfig(name) { return macroConfigs[name] !== undefined ? macroConfigs[name] : [] }
        function setMacroIniConfig(name, config) { var l = configWrites.slice(); l.push([name, config]); configWrites = l }
        function ui_10H_SetMacroKey(slot, name) { var l = uploads.slice(); l.push([slot, name]); uploads = l }
    }

    // x, y, keyType, name, matrix, factory code per key; 128 matrix positions.
    readonly property var keys: [
        [0, 0, 1, "ESC", 0, 41],
        [64, 0, 1, "A", 4, 4],
        [96, 0, 1, "B", 10, 5],
        [128, 0, 1, "CALC", 20, 0x3192],
        [160, 0, 1, "FN", 89, 0]
    ]
    function hwDef(positions) {
        var l = [keys.length, positions]
        for (var i = 0; i < keys.length; ++i)
            l = l.concat(keys[i])
        return l
    }

    Page_Keydefine { id: page; x: 100; y: 50 }

    TestCase {
        name: "KeyDefinePage"
        when: windowShown

        function initTestCase() {
            ui_View.stored = { 10: ["4", "0"] }
            page.initUI(true, hwDef(128))
        }

        function init() {
            ui_View.stored = { 10: ["4", "0"], 127: [7] }
            ui_View.keyboardMode = 1
            page.initUI()
            ui_View.keyMatrices = []
            ui_View.modes = []
            ui_View.configWrites = []
            ui_View.uploads = []
            mainIten.protectCount = 0
            page.selectKey(page.keyModel.keyAt(4))
        }

        function key(matrix) { return page.keyModel.keyAt(matrix) }
        function lastMatrix() { return ui_View.keyMatrices[ui_View.keyMatrices.length - 1] }

        function test_storedPairLoadsAndApplies() {
            compare(key(10).keyCode, 0x0004)
            compare(key(4).keyCode, 0, "a position without stored pair has no key")
            compare(key(50).matrix, -1, "placeholder where no key is drawn")
            page.apply()
            compare(mainIten.protectCount, 1)
            compare(ui_View.keyMatrices.length, 1)
            var m = lastMatrix()
            compare(m.length, 256)
            compare([m[20], m[21]], [4, 0])
            compare([m[254], m[255]], [7, 0], "a position without a drawn key keeps its stored code")
        }

        function test_keyCodeToUI_data() {
            return [
                { tag: "standard", code: 0x0005, row: 0, field: "B", media: -1, macro: -1 },
                { tag: "no key", code: 0x0000, row: 0, field: "", media: -1, macro: -1 },
                { tag: "volume up", code: 0x30E9, row: 1, field: "", media: 5, macro: -1 },
                { tag: "media not in table", code: 0x3999, row: 1, field: "", media: -1, macro: -1 },
                { tag: "macro slot 3", code: 0x4103, row: 2, field: "", media: -1, macro: 1 },
                { tag: "macro slot unclaimed", code: 0x4107, row: 2, field: "", media: -1, macro: -1 },
                { tag: "other kind", code: 0x5004, row: -1, field: "", media: -1, macro: -1 },
            ]
        }
        function test_keyCodeToUI(data) {
            page.keyCodeToUI(data.code)
            compare(page.functionRow, data.row)
            compare(page.functionSelect.getCurIndex(), data.row)
            compare(page.keyField.keyname, data.field)
            compare(page.mediaList.getCurIndex(), data.media)
            compare(page.macroList.getCurIndex(), data.macro)
            compare(page.keyField.visible, data.row === 0)
            compare(page.mediaList.visible, data.row === 1)
            compare(page.macroList.visible, data.row === 2)
        }

        function test_mediaRowSendsItsCode() {
            page.selectKey(key(10))
            page.chooseFunctionRow(1)
            compare(key(10).keyCode, 4, "choosing the row alone changes nothing")
            page.chooseMediaRow(5)
            compare(key(10).keyCode, 0x30E9)
            page.apply()
            var m = lastMatrix()
            compare([m[20], m[21]], [0xE9, 0x30])
        }

        function test_macroRowAssignsRunOnceCode() {
            page.chooseFunctionRow(2)
            page.chooseMacroRow(1)
            compare(key(4).keyCode, 0x4103)
            compare(ui_View.configWrites, [["Beta", [3, 2]]])
            compare(ui_View.uploads, [[3, "Beta"]])
            page.macroList.setCurIndex(1)
            page.apply()
            compare(ui_View.uploads.length, 2, "APPLY uploads the shown macro again")
            var m = lastMatrix()
            compare([m[8], m[9]], [0x03, 0x41])
        }

        function test_macroWithoutSlotIsNotAssigned() {
            page.chooseFunctionRow(2)
            page.chooseMacroRow(2)
            page.chooseMacroRow(-1)
            compare(key(4).keyCode, 0)
            compare(ui_View.uploads, [])
            compare(ui_View.configWrites, [])
        }

        function test_resetShowsFactoryKeyAgain() {
            page.chooseFunctionRow(1)
            page.chooseMediaRow(5)
            page.resetKey()
            compare(key(4).keyCode, 4)
            verify(key(4).isDefault)
            compare(page.functionRow, 0)
            compare(page.keyField.keyname, "A")
            compare(page.keyField.keycodeUSB, 4)
        }

        function test_allResetRestoresEveryKey() {
            page.chooseMediaRow(0)
            page.allReset()
            compare(key(4).keyCode, 4)
            compare(key(10).keyCode, 5)
            compare(key(50).keyCode, 0)
            compare(page.keyField.keyname, "A")
        }

        function test_profileSwitchDropsUnappliedChanges() {
            page.chooseMediaRow(3)
            ui_View.stored = { 4: [5, 0] }
            page.initUI()
            compare(key(4).keyCode, 5)
            compare(key(10).keyCode, 0)
            compare(page.keyField.keyname, "B")
            compare(ui_View.keyMatrices, [])
        }

        function test_gamingModeOffBlocksApplyAndReset() {
            ui_View.keyboardMode = 0
            page.initUI()
            verify(!page.isGamingMode)
            compare(page.btnApply.opacity, 0.2)
            page.chooseMediaRow(5)   // changed before the mode went off
            mouseClick(page.btnApply)
            mouseClick(page.btnReset)
            page.apply()
            page.resetKey()
            compare(ui_View.keyMatrices, [])
            compare(mainIten.protectCount, 0)
            compare(key(4).keyCode, 0x30E9)
            page.allSave()
            compare(ui_View.keyMatrices.length, 1)
            compare([lastMatrix()[8], lastMatrix()[9]], [0xE9, 0x30])
        }

        function test_gamingModeCheckSendsMode() {
            var hint = findChild(page, "keyPageHint")
            mouseClick(page.chkGamingMode)
            verify(!page.isGamingMode)
            // The hint says why the controls wait for the mode, not only that they do.
            verify(hint.visible)
            compare(hint.text, "TURN ON GAMING MODE TO EDIT: THE KEYBOARD TAKES KEY ASSIGNMENTS ONLY IN THAT MODE")
            verify(!hint.truncated)
            mouseClick(page.chkGamingMode)
            verify(page.isGamingMode)
            verify(hint.text.indexOf("GAMING MODE") < 0)
            compare(ui_View.modes, [0, 1])
            mouseClick(page.btnApply)
            compare(ui_View.keyMatrices.length, 1)
        }

        function dragKeyTo(source, target) {
            var from = source.mapToItem(mainIten, source.width / 2, source.height / 2)
            var to = target.mapToItem(mainIten, target.width / 2, target.height / 2)
            mousePress(mainIten, from.x, from.y)
            mouseMove(mainIten, (from.x + to.x) / 2, (from.y + to.y) / 2)
            mouseMove(mainIten, to.x, to.y)
            var marked = page.keyField.isIn
            mouseRelease(mainIten, to.x, to.y)
            return marked
        }

        function test_dragStandardKeyOntoKeyField() {
            page.selectKey(key(10))
            verify(dragKeyTo(key(0), page.keyField), "field marked while the key is over it")
            compare(key(10).keyCode, 41)
            compare(page.keyField.keyname, "ESC")
            verify(!page.keyField.isIn)
        }

        function test_dragOfNonStandardKeyIsIgnored() {
            page.selectKey(key(10))
            verify(!dragKeyTo(key(20), page.keyField), "field not marked for a key it does not take")
            compare(key(10).keyCode, 4)
            compare(page.keyField.keyname, "A")
        }

        function test_dropOutsideKeyFieldChangesNothing() {
            page.selectKey(key(10))
            dragKeyTo(key(0), page.btnApply)
            compare(key(10).keyCode, 4)
            compare(ui_View.keyMatrices, [])
        }

        function test_clickSelectsKeyButNotFn() {
            mouseClick(key(10))
            compare(page.keyModel.curKeyMatrix, 10)
            compare(page.keyField.keyname, "A")
            mouseClick(key(89))
            compare(page.keyModel.curKeyMatrix, 10)
        }

        // One pointer area serves every key: hover, press and release go to the key under the pointer.
        function test_pointerFindsTheKeyUnderIt() {
            page.selectKey(key(0))
            mouseMove(key(4), 5, 5)
            verify(key(4).hovered)
            compare(findChild(key(4), "keyFrame").opacity, 1)
            mouseMove(key(89), 5, 5)
            verify(!key(89).hovered && !key(4).hovered, "a key that cannot be selected takes no hover")
            // Held on A and let go on B: no click, and only A shows the pointer while over it.
            mousePress(key(4), 5, 5)
            mouseMove(key(10), 5, 5)
            verify(!key(10).hovered && !key(4).hovered)
            mouseRelease(key(10), 5, 5)
            compare(page.keyModel.curKeyMatrix, 0)
            // Between two keys nothing is held.
            var gap = key(0).mapToItem(mainIten, key(0).width + 10, 5)
            mousePress(mainIten, gap.x, gap.y)
            verify(!page.keyModel.dragging)
            mouseRelease(mainIten, gap.x, gap.y)
            compare(page.keyModel.curKeyMatrix, 0)
            mouseMove(mainIten, 1, 1)
            verify(!key(4).hovered && !key(10).hovered)
        }

        function test_clickOnKeyFieldClearsKey() {
            page.selectKey(key(10))
            mouseClick(page.keyField)
            compare(key(10).keyCode, 0)
            verify(!key(10).isDefault)
        }

        // The click clears the field and gives it the focus; the key pressed and released next
        // on the keyboard (input capture, as for macro recording) fills it.
        function test_pressAKeyAssignsIt_data() {
            return [
                { tag: "B pressed and released", events: [[true, 5], [false, 5]], code: 5, name: "B" },
                { tag: "a key without a name", events: [[true, 0x99], [false, 0x99]], code: 0, name: "" },
                { tag: "Shift+Tab out assigns nothing", events: [[true, 0xE1], [true, 0x2B]], code: 0, name: "" },
                { tag: "release without press", events: [[false, 5]], code: 0, name: "" },
                { tag: "last key pressed wins", events: [[true, 4], [true, 5], [false, 5]], code: 5, name: "B" },
            ]
        }
        function test_pressAKeyAssignsIt(data) {
            page.selectKey(key(10))
            mouseClick(page.keyField)
            compare(key(10).keyCode, 0, "the click still clears the key")
            verify(page.keyField.activeFocus)
            for (var i = 0; i < data.events.length; ++i)
                page.keyEvent(data.events[i][0], data.events[i][1])
            compare(key(10).keyCode, data.code)
            compare(page.keyField.keycodeUSB === -1 ? "" : page.keyField.keyname, data.name)
        }

        function test_keyEventsWithoutTheFocusChangeNothing() {
            page.selectKey(key(10))
            page.forceActiveFocus()
            page.keyEvent(true, 5)
            page.keyEvent(false, 5)
            compare(key(10).keyCode, 4)
            ui_View.keyboardMode = 0
            page.initUI()
            page.keyField.forceActiveFocus()
            verify(!page.keyField.activeFocus, "without gaming mode the field takes no focus")
            page.keyEvent(true, 5)
            page.keyEvent(false, 5)
            compare(key(10).keyCode, 4)
        }

        function test_arrowsMoveOnTheKeyPicture_data() {
            return [
                { tag: "right", from: 4, key: Qt.Key_Right, to: 10 },
                { tag: "left", from: 10, key: Qt.Key_Left, to: 4 },
                { tag: "right passes over the fixed key", from: 20, key: Qt.Key_Right, to: 20 },
                { tag: "left at the end stays", from: 0, key: Qt.Key_Left, to: 0 },
            ]
        }
        function test_arrowsMoveOnTheKeyPicture(data) {
            page.selectKey(key(data.from))
            page.keyModel.forceActiveFocus()
            keyClick(data.key)
            compare(page.keyModel.curKeyMatrix, data.to)
            compare(page.keyField.keyname, key(data.to).keyCode === 0x3192 ? "" : page.keyField.keyname)
        }

        function test_changedKeyLabelAndFrame() {
            ui_View.stored = { 0: [41, 0], 10: [5, 0] }
            page.initUI()
            page.selectKey(key(10))
            var label = findChild(key(0), "keyLabel")
            var untouched = page.keyModel._keys[page.keyModel._keys.length - 1]
            verify([0, 4, 10, 20].indexOf(untouched.matrix) < 0)
            compare(findChild(untouched, "keyFrame"), null, "a key that never showed its frame has none")
            verify(key(0).isDefault)
            compare(label.color, mainIten.globalSetting_color_enable)
            compare(key(0).frameOpacity, 0)
            page.selectKey(key(0))
            // Made when it first shows, drawn under the label.
            var frame = findChild(key(0), "keyFrame")
            verify(frame !== null)
            verify(frame.visible)
            compare(frame.opacity, 1)
            verify(frame.z < label.z)
            page.chooseMediaRow(0)
            verify(!key(0).isDefault)
            compare(label.color, mainIten.globalSetting_color)
            page.selectKey(key(10))
            compare(frame.opacity, 0.5)
            verify(frame.visible)
            // Back to its own code and left: hidden, its picture let go.
            key(0).keyCode = key(0).keyCode_Default
            verify(!frame.visible)
            compare(String(frame.source), "")
        }

        function test_translateStrings() {
            var t = []
            for (var i = 0; i < 115; ++i) t.push("S" + i)
            mainIten.globalSetting_stringList = t
            page.translateStrings()
            compare(page.chkGamingMode.chkStr, "S79")
            page.keyCodeToUI(0x30B5)
            compare(page.functionSelect.mdItems.get(1).textX, "S48")
            page.translateStrings()
            compare(page.mediaList.getCurIndex(), 0)
            compare(page.functionSelect.getCurIndex(), 1)
            compare(page.mediaList.mdItems.get(17).textX, "S73")
            mainIten.globalSetting_stringList = ["Arial", "OPTIONS"]
            page.translateStrings()
            compare(page.mediaList.mdItems.get(5).textX, "VOLUME UP")
        }
    }

    // A picture whose hardware definition has another number of matrix positions.
    Page_Keydefine { id: oddPage; visible: false }

    TestCase {
        name: "KeyDefineOddMatrix"
        when: windowShown

        function test_matrixOfOtherLengthIsNotSent() {
            ui_View.keyMatrices = []
            oddPage.initUI(true, hwDef(96))
            compare(oddPage.keyModel.getKey.length, 96)
            oddPage.allSave()
            oddPage.apply()
            compare(ui_View.keyMatrices, [])
        }

        function test_keysOutsideTheMatrixAreLeftOut() {
            oddPage.initUI(true, [2, 16, 0, 0, 1, "X", 3, 27, 32, 0, 1, "Y", 40, 28])
            compare(oddPage.keyModel.getKey.length, 16)
            compare(oddPage.keyModel.keyAt(3).name, "X")
        }
    }
}
