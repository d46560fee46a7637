// SPDX-License-Identifier: GPL-3.0-or-later
// Value encodings of the lighting pages: the LED type list, the backlight bytes, the palette,
// the colour bar and the user pictures. Plain functions, so the pages stay thin and testable.
.pragma library
.import "../basic/LookDefaults.js" as LookDefaults
.import "HardwareLayout.js" as HardwareLayout

var CATEGORY_NONE = -1
var CATEGORY_PAINTING = 0
var CATEGORY_EFFECTS = 1

var PICTURE_FIRST = 0x33
var PICTURE_COUNT = 5
var EFFECT_COUNT = 13           // 0x00 .. 0x0C offered in the EFFECTS list (0x0C: ROTATION)
var LOOP = 7                    // colour selection meaning "the seven colours in turn"
var PICTURE_LENGTH = 4 * HardwareLayout.MATRIX_POSITIONS
var MODE_FIXED = 0x10
var MODE_LOOP = 0x17
var STORE_ONLY = 255            // ui_12H_SetUserPicture option that stores without sending
var STORE_AND_SEND = 0

// Table entries of the labels.
var STR_LOOP = 2
var STR_SPEED = 3
var STR_BRIGHTNESS = 4
var STR_DIRECTION = 5
var STR_CATEGORIES = [6, 7]
var STR_PICTURES = [8, 9, 10, 11, 12]
var STR_EFFECTS = [13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25]
var STR_BACKLIGHT_TITLE = 87
var STR_BACKLIGHT_EFFECTS = [88, 89, 90, 91]
var STR_BACKLIGHT_COLOR = 92

// Default palettes before the first read from the profile.
var EFFECTS_PALETTE = [255, 0, 0, 0, 255, 0, 255, 255, 0, 0, 0, 255, 0, 255, 255, 255, 0, 255, 255, 255, 255]
var BACKLIGHT_PALETTE = [255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 255, 255, 255, 255]

function label(table, entry) {
    return LookDefaults.uiString(table, entry)
}

function nearest(x) {
    return Math.floor(x + 0.5)
}

function toNumber(v) {
    var n = Number(v)
    return isFinite(n) ? n : 0
}

// A list read from the profile holds texts once the file is on disk.
function toNumbers(list) {
    var out = []
    if (!list)
        return out
    for (var i = 0; i < list.length; i++)
        out.push(toNumber(list[i]))
    return out
}

// --- LED type list ---------------------------------------------------------------------------

function brightnessFromLevel(level) {
    return nearest(level * 63 / 7)
}

// Undefined when the stored value is out of range: the slider keeps its level.
function levelFromBrightness(value) {
    value = Number(value)
    if (!isFinite(value) || value < 0 || value > 63)
        return undefined
    return nearest(value * 7 / 63)
}

function speedFromPosition(position) {
    return 8 - position
}

function positionFromSpeed(value) {
    value = Number(value)
    if (!isFinite(value) || value >= 7 || value <= 0)
        return 1
    return 8 - value
}

// Preview speed level 1 (fastest) .. 7.
function speedLevelFromPosition(position) {
    var s = ((8 - position) % 8 + 8) % 8
    return s < 1 ? 1 : (s > 7 ? 7 : s)
}

function directionFromIndex(index) {
    return index === 2 ? 1 : 0
}

function indexFromDirection(value) {
    return (toNumber(value) % 2 + 2) % 2 + 1
}

// Effect code of the two drop-down choices, or -1 when nothing valid is chosen.
function effectCode(category, position) {
    if (position < 0)
        return -1
    if (category === CATEGORY_PAINTING)
        return position < PICTURE_COUNT ? PICTURE_FIRST + position : -1
    if (category === CATEGORY_EFFECTS)
        return position
    return -1
}

// Drop-down choices of a stored effect code.
function choiceFromCode(code) {
    code = Number(code)
    if (code >= PICTURE_FIRST && code < PICTURE_FIRST + PICTURE_COUNT)
        return { category: CATEGORY_PAINTING, position: code - PICTURE_FIRST }
    if (code >= 0x00 && code <= 0x0C)
        return { category: CATEGORY_EFFECTS, position: code }
    return { category: CATEGORY_NONE, position: -1 }
}

// Choices a reset takes over from the factory list; other codes leave the lists alone.
function resetChoiceFromCode(code) {
    code = Number(code)
    if (code >= 0 && code < EFFECT_COUNT)
        return { category: CATEGORY_EFFECTS, position: code }
    if (code >= PICTURE_FIRST && code < PICTURE_FIRST + PICTURE_COUNT)
        return { category: CATEGORY_PAINTING, position: code - PICTURE_FIRST }
    return undefined
}

function isPicture(code) {
    return code >= PICTURE_FIRST && code < PICTURE_FIRST + PICTURE_COUNT
}

// An effect the page offers in its lists.
function isKnownEffect(code) {
    return (code >= 0 && code < EFFECT_COUNT) || isPicture(code)
}

// An effect Apply sends: every one the lists offer, including ROTATION (0x0C), which the keyboard's
// own lighting key reaches.
function isSendableEffect(code) {
    return isKnownEffect(code)
}

// Control values of a stored LED type list; fields left undefined keep the control as it is.
function readLedType(list) {
    return readControls(list, choiceFromCode)
}

// Control values of the factory LED type list for a reset.
function readDefaultLedType(list) {
    return readControls(list, resetChoiceFromCode)
}

// choiceOf(code) gives the drop-down choices of the effect code, or undefined to keep them.
function readControls(list, choiceOf) {
    var v = toNumbers(list)
    var out = {}
    if (v.length < 5)
        return out
    var choice = choiceOf(v[0])
    if (choice) {
        out.category = choice.category
        out.position = choice.position
    }
    out.level = levelFromBrightness(v[1])
    out.speedPosition = positionFromSpeed(v[2])
    out.directionIndex = indexFromDirection(v[3])
    if (v[4] >= 0 && v[4] <= LOOP)
        out.colorSelection = v[4]
    return out
}

// The seven arguments of ui_08H_SetLEDType; bl0 and bl1 come from the stored list.
function ledTypeArguments(code, level, speedPosition, directionIndex, colorSelection, stored) {
    var s = toNumbers(stored)
    return [code, brightnessFromLevel(level), speedFromPosition(speedPosition),
            directionFromIndex(directionIndex), colorSelection,
            s.length > 5 ? s[5] : 0, s.length > 6 ? s[6] : 0]
}

// --- Backlight bytes -------------------------------------------------------------------------

function encodeBacklight(effect, level, speedPosition, colorSelection, directionIndex) {
    var bl0 = ((effect & 0x1F) | ((level & 7) * 32)) & 0xFF
    var bl1 = (((8 - speedPosition) & 7) | ((colorSelection & 7) * 8) | ((directionIndex - 1) & 3) * 64) & 0xFF
    return { bl0: bl0, bl1: bl1 }
}

function decodeBacklight(bl0, bl1) {
    bl0 = toNumber(bl0)
    bl1 = toNumber(bl1)
    return {
        effect: bl0 & 0x1F,
        level: (bl0 >> 5) & 7,
        speedPosition: (8 - (bl1 & 7)) % 8,
        colorSelection: (bl1 >> 3) & 7,
        directionIndex: ((bl1 >> 6) & 1) + 1
    }
}

// --- Control availability --------------------------------------------------------------------

function paletteEnabled(code) {
    return [0x00, 0x01, 0x02, 0x03, 0x05, 0x08, 0x09, 0x0B].indexOf(code) >= 0 || isPicture(code)
}

function brightnessEnabled(code) {
    return isKnownEffect(code)
}

function directionVisible(code) {
    return !isPicture(code)
}

function directionEnabled(code) {
    return code === 0x06 || code === 0x0A
}

function backlightColorEnabled(effect) {
    return effect >= 0 && effect <= 2
}

function backlightDirectionEnabled(effect) {
    return effect === 2
}

// --- Palette ---------------------------------------------------------------------------------

function paletteEntry(palette, index) {
    return [palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]]
}

// A copy of the palette with entry index set; with "LOOP" (or any index outside 0..6) unchanged.
function withPaletteEntry(palette, index, rgb) {
    var p = palette.slice()
    if (index < 0 || index >= LOOP)
        return p
    for (var c = 0; c < 3; c++)
        p[3 * index + c] = clampComponent(rgb[c])
    return p
}

function clampComponent(v) {
    v = Math.floor(toNumber(v))
    return v < 0 ? 0 : (v > 255 ? 255 : v)
}

// A palette of 21 numbers from a stored list, or undefined when the list is too short.
function paletteFromList(list) {
    var v = toNumbers(list)
    if (v.length < 21)
        return undefined
    var p = []
    for (var i = 0; i < 21; i++)
        p.push(clampComponent(v[i]))
    return p
}

// --- User pictures ---------------------------------------------------------------------------

function emptyPicture() {
    var p = new Array(PICTURE_LENGTH)
    for (var i = 0; i < PICTURE_LENGTH; i++)
        p[i] = 0
    return p
}

// A picture of exactly 512 numbers from a stored list, or undefined.
function pictureFromList(list) {
    if (!list || list.length !== PICTURE_LENGTH)
        return undefined
    return toNumbers(list)
}

// A copy of the picture with the keys at the given matrix positions painted.
function paintPicture(picture, matrices, colorSelection, rgb) {
    var p = picture.slice()
    var mode = colorSelection === LOOP ? MODE_LOOP : MODE_FIXED
    for (var i = 0; i < matrices.length; i++) {
        var m = matrices[i]
        if (m < 0 || m >= HardwareLayout.MATRIX_POSITIONS)
            continue
        p[4 * m] = mode
        p[4 * m + 1] = clampComponent(rgb[0])
        p[4 * m + 2] = clampComponent(rgb[1])
        p[4 * m + 3] = clampComponent(rgb[2])
    }
    return p
}

// Option of ui_12H_SetUserPicture for picture index i under the current effect.
function pictureOption(index, code) {
    return code === PICTURE_FIRST + index ? STORE_AND_SEND : STORE_ONLY
}

// --- Painting geometry -----------------------------------------------------------------------

function rectsOverlap(ax, ay, aw, ah, bx, by, bw, bh) {
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah
}

// Normalised rectangle of a drag from (x0, y0) to (x1, y1); a plain click still covers one point.
function dragRect(x0, y0, x1, y1) {
    return { x: Math.min(x0, x1), y: Math.min(y0, y1),
             width: Math.max(1, Math.abs(x1 - x0)), height: Math.max(1, Math.abs(y1 - y0)) }
}
