// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/Q5/HardwareLayout.js" as HardwareLayout
import "qrc:/modules/qml/Q5/KeyCodeTables.js" as KeyCodeTables

TestCase {
    name: "HardwareLayout"

    function test_entries_data() {
        return [
            { tag: "two keys", list: [2, 128, 0, 0, 1, "A", 4, 4, 32, 0, 5, "SPACE", 7, 44],
              count: 2, last: { x: 32, y: 0, keyType: 5, name: "SPACE", matrix: 7, keyCode: 44 } },
            { tag: "texts as numbers", list: ["1", "128", "16", " 8 ", "2", "B", "9", "5"],
              count: 1, last: { x: 16, y: 8, keyType: 2, name: "B", matrix: 9, keyCode: 5 } },
            { tag: "entry cut short", list: [2, 128, 0, 0, 1, "A", 4, 4, 32, 0, 1, "B", 5],
              count: 1, last: { x: 0, y: 0, keyType: 1, name: "A", matrix: 4, keyCode: 4 } },
            { tag: "unreadable fields", list: [1, 128, "x", "", "1z", null, "?", "-"],
              count: 1, last: { x: 0, y: 0, keyType: 0, name: "", matrix: -1, keyCode: 0 } },
            { tag: "more keys than listed", list: [9, 128, 0, 0, 1, "A", 4, 4], count: 1,
              last: { x: 0, y: 0, keyType: 1, name: "A", matrix: 4, keyCode: 4 } },
            { tag: "negative count", list: [-3, 128, 0, 0, 1, "A", 4, 4], count: 0 },
            { tag: "empty list", list: [], count: 0 },
            { tag: "no list", list: undefined, count: 0 },
        ]
    }
    function test_entries(data) {
        var keys = HardwareLayout.entries(data.list)
        compare(keys.length, data.count)
        if (data.last)
            compare(keys[keys.length - 1], data.last)
    }

    function test_matrixPositions_data() {
        return [
            { tag: "listed", list: [0, 128], expect: 128 },
            { tag: "text", list: [0, "96"], expect: 96 },
            { tag: "negative", list: [0, -1], expect: 0 },
            { tag: "unreadable", list: [0, "lots"], expect: 0 },
            { tag: "missing", list: [0], expect: 0 },
        ]
    }
    function test_matrixPositions(data) {
        compare(HardwareLayout.matrixPositions(data.list), data.expect)
    }

    function test_keySize_data() {
        return [
            { tag: "one unit", type: 1, expect: { width: 30, height: 30 } },
            { tag: "shift", type: 6, expect: { width: 70, height: 30 } },
            { tag: "space", type: 8, expect: { width: 198, height: 30 } },
            { tag: "tall", type: 9, expect: { width: 30, height: 62 } },
            { tag: "no picture", type: 0, expect: { width: 30, height: 30 } },
            { tag: "unknown", type: 42, expect: { width: 30, height: 30 } },
        ]
    }
    function test_keySize(data) {
        compare(HardwareLayout.keySize(data.type), data.expect)
    }

    // The matrix tables read the list as the pages do: a key without a position is left out.
    function test_matrixTablesSkipKeysWithoutPosition() {
        var m2k = KeyCodeTables.newTable()
        var k2m = KeyCodeTables.newTable()
        KeyCodeTables.fillMatrixTables([2, 128, 0, 0, 1, "A", "?", 4, 32, 0, 1, "B", 5, 5], m2k, k2m)
        compare(Object.keys(m2k), ["5"])
        compare(k2m[5], 5)
        compare(KeyCodeTables.lookup(k2m, 4), undefined)
    }
}
