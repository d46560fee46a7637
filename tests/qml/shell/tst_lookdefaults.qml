// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/basic/LookDefaults.js" as LookDefaults

TestCase {
    name: "LookDefaults"

    function test_builtInTable() {
        var table = LookDefaults.builtInStrings()
        compare(table.length, LookDefaults.STRING_COUNT)
        compare(table[0], "Arial")
        compare(table[1], "OPTIONS")
        compare(table[25], "ROTATION")
        compare(table[43], "SKIN 5")
        compare(table[73], "WWW FAVORITES")
        compare(table[111], "LED CONTROL")
        compare(table[113], "ALL RESET")
        compare(table[114], "ALL SAVE")
        compare(table[115], "NO KEYBOARD")
        compare(table[130], "RESET — NOT YET APPLIED")
        compare(table[134], "%1 — NOTHING CHANGED: %2")
        compare(table[135], "SETTINGS")
        compare(table[146], "PRESS A KEY TO ASSIGN IT")
    }

    function test_callersGetACopy() {
        LookDefaults.builtInStrings()[1] = "changed"
        compare(LookDefaults.builtInStrings()[1], "OPTIONS")
    }

    function test_complete_data() {
        return [
            { tag: "shorter table", loaded: ["Noto", "OPTIONEN"], index: 114, expect: "ALL SAVE" },
            { tag: "loaded entry kept", loaded: ["Noto", "OPTIONEN"], index: 1, expect: "OPTIONEN" },
            { tag: "missing entry read as empty", loaded: ["Noto", "", "SCHLEIFE"], index: 1, expect: "OPTIONS" },
            { tag: "missing font family", loaded: [""], index: 0, expect: "Arial" },
            { tag: "no table", loaded: undefined, index: 2, expect: "LOOP" },
            { tag: "empty table", loaded: [], index: 113, expect: "ALL RESET" },
        ]
    }
    function test_complete(data) {
        var table = LookDefaults.completeStrings(data.loaded)
        compare(table.length, LookDefaults.STRING_COUNT)
        compare(table[data.index], data.expect)
    }

    function test_longerTableKeepsExtraEntries() {
        var loaded = LookDefaults.builtInStrings()
        loaded.push("EXTRA")
        compare(LookDefaults.completeStrings(loaded)[LookDefaults.STRING_COUNT], "EXTRA")
    }

    function test_uiString_data() {
        return [
            { tag: "loaded entry", table: ["Noto", "OPTIONEN"], entry: 1, expect: "OPTIONEN" },
            { tag: "empty entry", table: ["Noto", ""], entry: 1, expect: "OPTIONS" },
            { tag: "null entry", table: ["Noto", null], entry: 1, expect: "OPTIONS" },
            { tag: "beyond the table", table: ["Noto"], entry: 86, expect: "SENSOR" },
            { tag: "no table", table: undefined, entry: 78, expect: "CANCEL" },
            { tag: "number entry", table: ["Noto", 7], entry: 1, expect: "7" },
        ]
    }
    function test_uiString(data) {
        compare(LookDefaults.uiString(data.table, data.entry), data.expect)
    }
}
