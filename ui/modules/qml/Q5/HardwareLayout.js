// SPDX-License-Identifier: GPL-3.0-or-later
// The hardware definition list and the key pictures it names. Element 0 is the number of keys,
// element 1 the number of matrix positions, then six fields per key: x, y, keyType, name, matrix,
// keyCode.
.pragma library
.import "../basic/TextValues.js" as TextValues
.import "../basic/SkinPictures.js" as SkinPictures

var FIELDS = 6

// Matrix positions the keyboard takes: its key matrix and its pictures have one entry for each.
var MATRIX_POSITIONS = 128

function keyCount(hwDef) {
    return hwDef && hwDef.length > 0 ? Math.max(0, TextValues.toInt(hwDef[0], 0)) : 0
}

function matrixPositions(hwDef) {
    return hwDef && hwDef.length > 1 ? Math.max(0, TextValues.toInt(hwDef[1], 0)) : 0
}

// The key entries; an entry cut short by the end of the list ends it, an unreadable matrix
// position reads as -1 (no position).
function entries(hwDef) {
    var out = []
    var total = keyCount(hwDef)
    for (var i = 0; i < total; ++i) {
        var base = 2 + FIELDS * i
        if (base + FIELDS > hwDef.length)
            break
        var name = hwDef[base + 3]
        out.push({
            x: TextValues.toInt(hwDef[base], 0),
            y: TextValues.toInt(hwDef[base + 1], 0),
            keyType: TextValues.toInt(hwDef[base + 2], 0),
            name: name === undefined || name === null ? "" : String(name),
            matrix: TextValues.toInt(hwDef[base + 4], -1),
            keyCode: TextValues.toInt(hwDef[base + 5], 0)
        })
    }
    return out
}

// Width and height in key units of each key picture variant.
var KEY_UNITS = {
    1: [1, 1], 2: [1.25, 1], 3: [1.5, 1], 4: [1.75, 1], 5: [2, 1], 6: [2.25, 1], 7: [2.75, 1],
    8: [6.25, 1], 9: [1, 2]
}
var KEY_PITCH = 32
var KEY_GAP = 2

// Drawn size of a key: keys sit on a 32 px pitch with 2 px between them. A type without a
// picture still takes one unit, so its key keeps its name and its place on both pages.
function keySize(keyType) {
    var units = KEY_UNITS[keyType] || KEY_UNITS[1]
    return { width: KEY_PITCH * units[0] - KEY_GAP, height: KEY_PITCH * units[1] - KEY_GAP }
}

// Key types with a picture: 1 .. KEY_TYPES.
var KEY_TYPES = 9

// The picture address of a key type in a skin, e.g. suffix "-0.png" for the key, "-1.png" for its
// selection frame; "" for type 0 or less, which has none.
function keyPicture(skin, keyType, suffix) {
    return keyType > 0 ? SkinPictures.folder(skin) + "model_kb/k" + keyType + suffix : ""
}

// The same for every key type (index = type).
function keyPictures(skin, suffix) {
    var out = []
    for (var t = 0; t <= KEY_TYPES; t++)
        out.push(keyPicture(skin, t, suffix))
    return out
}
