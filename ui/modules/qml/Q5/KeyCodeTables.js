// SPDX-License-Identifier: GPL-3.0-or-later
// Lookup tables between key names, usage codes and matrix positions.
.pragma library
.import "HardwareLayout.js" as HardwareLayout

// Tables are prototype-free objects, so a key name such as "constructor" is just a key.
function newTable() {
    return Object.create(null)
}

function lookup(table, key) {
    return key in table ? table[key] : undefined
}

// Fills matrix <-> factory key code from the hardware definition list; a key without a matrix
// position is left out.
function fillMatrixTables(hwDef, matrix2keycode, keycode2matrix) {
    var keys = HardwareLayout.entries(hwDef)
    for (var i = 0; i < keys.length; ++i) {
        if (keys[i].matrix < 0)
            continue
        matrix2keycode[keys[i].matrix] = keys[i].keyCode
        keycode2matrix[keys[i].keyCode] = keys[i].matrix
    }
}

// Pairs key names with usage codes up to the shorter list; a repeated name or code keeps its last pair.
function fillNameTables(usbStr, usbCode, str2keycode, keycode2str) {
    var n = Math.min(usbStr.length, usbCode.length)
    for (var i = 0; i < n; ++i) {
        var code = Number(usbCode[i])
        str2keycode[usbStr[i]] = code
        keycode2str[code] = usbStr[i]
    }
}

function mouseTables() {
    var str2mousecode = newTable()
    var mousecode2str = newTable()
    var pairs = [["MS-L", 0xF0], ["MS-R", 0xF1], ["MS-M", 0xF2], ["MS-B4", 0xF3], ["MS-B5", 0xF4]]
    for (var i = 0; i < pairs.length; ++i) {
        str2mousecode[pairs[i][0]] = pairs[i][1]
        mousecode2str[pairs[i][1]] = pairs[i][0]
    }
    return { str2mousecode: str2mousecode, mousecode2str: mousecode2str }
}
