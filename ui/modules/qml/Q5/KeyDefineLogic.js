// SPDX-License-Identifier: GPL-3.0-or-later
// Key assignment codes and the lists the key assignment page builds from them.
.pragma library
.import "../basic/TextValues.js" as TextValues
.import "HardwareLayout.js" as HardwareLayout

var KIND_MASK = 0xF000
var KIND_STANDARD = 0x0000
var KIND_MEDIA = 0x3000
var KIND_MACRO = 0x4000

var ROW_NONE = -1
var ROW_KEYBOARD = 0
var ROW_MEDIA = 1
var ROW_MACRO = 2

// Matrix position of the Fn key: drawn, but never remapped.
var FIXED_MATRIX = 89

// Highest macro slot a key can play.
var MAX_MACRO_SLOT = 16

// Media rows in display order: string table entry of the label and the assignment code.
var MEDIA = [
    { entry: 56, code: 0x30B5 },
    { entry: 57, code: 0x30B6 },
    { entry: 58, code: 0x30B7 },
    { entry: 59, code: 0x30CD },
    { entry: 60, code: 0x30E2 },
    { entry: 61, code: 0x30E9 },
    { entry: 62, code: 0x30EA },
    { entry: 63, code: 0x3183 },
    { entry: 64, code: 0x318A },
    { entry: 65, code: 0x3192 },
    { entry: 66, code: 0x3194 },
    { entry: 67, code: 0x3221 },
    { entry: 68, code: 0x3223 },
    { entry: 69, code: 0x3224 },
    { entry: 70, code: 0x3225 },
    { entry: 71, code: 0x3226 },
    { entry: 72, code: 0x3227 },
    { entry: 73, code: 0x322A }
]

// Function rows of the selector (KEYBOARD, MEDIA, MACRO): string table entries of their labels.
var FUNCTIONS = [
    { entry: 46 },
    { entry: 48 },
    { entry: 50 }
]

// Code of a stored [low byte, high byte] pair; a missing or unreadable element counts as 0.
function codeFromPair(pair) {
    var low = pair && pair.length > 0 ? TextValues.toInt(pair[0], 0) : 0
    var high = pair && pair.length > 1 ? TextValues.toInt(pair[1], 0) : 0
    return (low & 0xFF) + ((high * 256) & 0xFF00)
}

// The key matrix list: low byte then high byte of every code.
function matrixList(codes) {
    var src = []
    for (var i = 0; i < codes.length; ++i) {
        src.push(codes[i] & 0xFF)
        src.push((codes[i] >> 8) & 0xFF)
    }
    return src
}

// Why a matrix of this many positions must not be sent, or "" when it may be.
function matrixRefusal(positions) {
    if (positions === HardwareLayout.MATRIX_POSITIONS)
        return ""
    return "Key matrix not sent: the hardware definition has " + positions
            + " matrix positions, the keyboard takes " + HardwareLayout.MATRIX_POSITIONS
}

function functionRowOf(code) {
    switch (code & KIND_MASK) {
    case KIND_STANDARD:
        return ROW_KEYBOARD
    case KIND_MEDIA:
        return ROW_MEDIA
    case KIND_MACRO:
        return ROW_MACRO
    default:
        return ROW_NONE
    }
}

// Media row holding exactly this code, or -1.
function mediaRowOf(code) {
    for (var r = 0; r < MEDIA.length; ++r) {
        if (MEDIA[r].code === code)
            return r
    }
    return -1
}

function mediaCode(row) {
    return row >= 0 && row < MEDIA.length ? MEDIA[row].code : -1
}

// A macro key plays its macro once per press, whatever the macro's stored repeat mode.
function macroCode(slot) {
    return KIND_MACRO + ((1 * 256) & 0x0F00) + (slot & 0xFF)
}

function isValidMacroSlot(slot) {
    return typeof slot === "number" && slot >= 0 && slot <= MAX_MACRO_SLOT
}

// Slot of a macro configuration [slot, repeat], or -1.
function slotOfConfig(config) {
    if (!config || config.length < 1)
        return -1
    return TextValues.toInt(config[0], -1)
}

// Macro names from the library's file names: the ".bin" ending dropped.
function macroNames(fileNames) {
    var names = []
    for (var i = 0; fileNames && i < fileNames.length; ++i) {
        var f = String(fileNames[i])
        names.push(f.substring(0, f.length - 4))
    }
    return names
}

// Last row whose macro slot is the slot of a macro code, or -1. slotOfRow(r) gives a row's slot.
function macroRowOf(code, rowCount, slotOfRow) {
    var slot = code & 0xFF
    var found = -1
    for (var r = 0; r < rowCount; ++r) {
        if (slotOfRow(r) === slot)
            found = r
    }
    return found
}

// Only a standard key can give its code to the key field.
function isStandardKeyCode(code) {
    return (code & 0xFF00) === 0
}
