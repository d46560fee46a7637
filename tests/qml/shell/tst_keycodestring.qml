// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/Q5"

TestCase {
    name: "KeyCodeString"

    Component { id: tablesComponent; KeyCodeString { } }

    function make() { return createTemporaryObject(tablesComponent, this) }

    // Hardware definition list: key count, five other fields, then matrix/keyCode/four more per key.
    function hwDef(keys) {
        var list = [keys.length, 0, 0, 0, 0, 0]
        for (var i = 0; i < keys.length; ++i)
            list.push(String(keys[i][0]), String(keys[i][1]), "1", "0", "0", "0")
        return list
    }

    function test_namesPairUpToTheShorterList() {
        var t = make()
        t.initUI([], ["A", "B", "C"], ["4", "5"])
        compare(t.strTokeycode("A"), 4)
        compare(t.keycodeTostr(5), "B")
        compare(t.strTokeycode("C"), undefined)
    }

    function test_repeatedNameOrCodeKeepsTheLastPair() {
        var t = make()
        t.initUI([], ["A", "B", "A", "D"], ["4", "5", "6", "5"])
        compare(t.strTokeycode("A"), 6)
        compare(t.keycodeTostr(5), "D")
        compare(t.keycodeTostr(4), "A")
        compare(t.strTokeycode("B"), 5)
    }

    function test_codesConvertAsNumbers() {
        var t = make()
        t.initUI([], ["ESC", "F1"], ["0x29", "58"])
        compare(t.keycodeTostr(0x29), "ESC")
        compare(t.strTokeycode("F1"), 58)
    }

    function test_unknownValuesGiveUndefined_data() {
        return [
            { tag: "unknown code", fn: "keycodeTostr", arg: 200 },
            { tag: "unknown name", fn: "strTokeycode", arg: "NOPE" },
            { tag: "prototype name", fn: "strTokeycode", arg: "constructor" },
            { tag: "undefined code", fn: "keycodeTostr", arg: undefined },
            { tag: "unknown matrix", fn: "matrixTokeycode", arg: 99 },
            { tag: "unknown mouse code", fn: "mousecodeTostr", arg: 0xF5 },
        ]
    }
    function test_unknownValuesGiveUndefined(data) {
        var t = make()
        t.initUI(hwDef([[1, 41]]), ["A"], ["4"])
        compare(t[data.fn](data.arg), undefined)
    }

    function test_matrixTables() {
        var t = make()
        t.initUI(hwDef([[0, 41], [1, 53], [2, 41]]), [], [])
        compare(t.matrixTokeycode(1), 53)
        compare(t.keycodeTomatrix(41), 2) // repeated key code keeps its last entry
        compare(t.matrixTokeycode(0), 41)
    }

    function test_emptyHardwareDefinitionKeepsTheMatrixTables() {
        var t = make()
        t.initUI(hwDef([[7, 30]]), [], [])
        t.initUI([], ["A"], ["4"])
        compare(t.matrixTokeycode(7), 30)
        compare(t.keycodeTostr(4), "A")
    }

    function test_shortHardwareDefinitionStopsAtItsEnd() {
        var t = make()
        var list = hwDef([[3, 10]])
        list[0] = 50 // claims more keys than it holds
        t.initUI(list, [], [])
        compare(t.matrixTokeycode(3), 10)
    }

    function test_mouseButtons_data() {
        return [
            { tag: "left", name: "MS-L", code: 0xF0 },
            { tag: "right", name: "MS-R", code: 0xF1 },
            { tag: "middle", name: "MS-M", code: 0xF2 },
            { tag: "button 4", name: "MS-B4", code: 0xF3 },
            { tag: "button 5", name: "MS-B5", code: 0xF4 },
        ]
    }
    function test_mouseButtons(data) {
        var t = make()
        compare(t.mousecodeTostr(data.code), data.name)
        compare(t.strTomousecode(data.name), data.code)
    }
}
