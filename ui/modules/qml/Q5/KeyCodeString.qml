// SPDX-License-Identifier: GPL-3.0-or-later
// Key names, usage codes and matrix positions; every lookup gives undefined for an unknown value.
import QtQuick
import "KeyCodeTables.js" as KeyCodeTables

QtObject {
    property var str2keycode: KeyCodeTables.newTable()
    property var keycode2str: KeyCodeTables.newTable()
    property var matrix2keycode: KeyCodeTables.newTable()
    property var keycode2matrix: KeyCodeTables.newTable()
    readonly property var _mouse: KeyCodeTables.mouseTables()
    readonly property var str2mousecode: _mouse.str2mousecode
    readonly property var mousecode2str: _mouse.mousecode2str

    function initUI(_HWDef, _UsbStr, _UsbCode) {
        // Without a hardware definition the matrix tables keep what they had.
        if (_HWDef && _HWDef.length > 0)
            KeyCodeTables.fillMatrixTables(_HWDef, matrix2keycode, keycode2matrix)
        if (_UsbStr && _UsbCode)
            KeyCodeTables.fillNameTables(_UsbStr, _UsbCode, str2keycode, keycode2str)
    }

    function strTokeycode(str) { return KeyCodeTables.lookup(str2keycode, str) }
    function keycodeTostr(keycode) { return KeyCodeTables.lookup(keycode2str, keycode) }
    function matrixTokeycode(matrix) { return KeyCodeTables.lookup(matrix2keycode, matrix) }
    function keycodeTomatrix(keycode) { return KeyCodeTables.lookup(keycode2matrix, keycode) }
    function strTomousecode(str) { return KeyCodeTables.lookup(str2mousecode, str) }
    function mousecodeTostr(mousecode) { return KeyCodeTables.lookup(mousecode2str, mousecode) }
}
