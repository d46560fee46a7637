// SPDX-License-Identifier: GPL-3.0-or-later
// Rules of the global settings page: the stored configuration list, the colour strip, the three
// ways of setting the text colour and the brightness. The configuration file stores every element
// as text, so everything read from it is converted here, with the current value kept for an
// element that is missing or not usable.
.pragma library
.import "../basic/TextValues.js" as TextValues
.import "../basic/LookDefaults.js" as LookDefaults

var FORMAT_VERSION = 1
var CONFIG_LENGTH = 32
var PRESET_COUNT = 7
var BRIGHTNESS_STEPS = 7

var DEFAULT_PRESETS = [[0, 255, 255], [255, 200, 150], [255, 180, 0], [200, 200, 100],
                       [200, 170, 255], [255, 180, 180], [160, 190, 160]]

// Colour modes: which parts follow the new colour.
var MODE_STRIP = 1  // RGB fields and the selected preset
var MODE_FIELDS = 2 // the selected preset
var MODE_PRESET = 3 // RGB fields

function defaultPresets() {
    return DEFAULT_PRESETS.map(function (p) { return p.slice() })
}

function toBool(value, fallback) {
    if (typeof value === "boolean")
        return value
    var s = value === undefined || value === null ? "" : String(value).trim().toLowerCase()
    if (s === "true" || s === "1")
        return true
    if (s === "false" || s === "0")
        return false
    return fallback
}

function clampByte(v) {
    return Math.max(0, Math.min(255, v))
}

// Alpha of the highlight colour on a 0 … 255 scale: 45 for step 0 up to 255 for step 7.
function brightnessValue(step) {
    return 45 + step * 210 / BRIGHTNESS_STEPS
}

function animationTime(row) {
    return row === 1 ? LookDefaults.animationSpeedOff : LookDefaults.animationSpeed
}

// LARGER is clearly larger; the layouts leave room for it in every shipped language.
var SIZE_NORMAL = 11
var SIZE_LARGER = 14

function sizeOfChoice(choice) {
    return choice === 1 ? SIZE_LARGER : SIZE_NORMAL
}

// Each skin's own text colour: the preset that suits its pictures (cyan, amber).
var SKIN_PRESETS = [0, 2]

function presetOfSkin(skinNo) {
    var i = skinNo - 1
    return i >= 0 && i < SKIN_PRESETS.length ? SKIN_PRESETS[i] : SKIN_PRESETS[0]
}

// Position along the strip of a press at offset x on a strip of the given length, 0 … 1.
function stripPosition(x, length) {
    if (length <= 1)
        return 0
    return Math.max(0, Math.min(1, x / (length - 1)))
}

// Sets the current colour in `state` ({ rgb, fields, presets, selectedPreset }) by mode.
function setColor(state, mode, rgb) {
    var c = [clampByte(rgb[0]), clampByte(rgb[1]), clampByte(rgb[2])]
    state.rgb = c.slice()
    if (mode === MODE_STRIP || mode === MODE_PRESET)
        state.fields = c.slice()
    if ((mode === MODE_STRIP || mode === MODE_FIELDS) && state.selectedPreset >= 0
            && state.selectedPreset < PRESET_COUNT)
        state.presets[state.selectedPreset] = c.slice()
    return state
}

// The stored configuration list read into typed values. `current` holds the values kept for
// elements that are missing or unusable; the result has the same fields.
function parseConfig(list, current) {
    var r = {
        skinNo: TextValues.toInt(list[1], current.skinNo),
        soundRow: TextValues.toInt(list[2], current.soundRow),
        animationRow: TextValues.toInt(list[3], current.animationRow),
        languageRow: TextValues.toInt(list[4], current.languageRow),
        isCustomBackground: toBool(list[5], current.isCustomBackground),
        customBackground: typeof list[6] === "string" ? list[6] : current.customBackground,
        sizeChoice: TextValues.toInt(list[7], current.sizeChoice),
        presets: [],
        selectedPreset: TextValues.toInt(list[29], current.selectedPreset),
        brightness: TextValues.toInt(list[30], current.brightness),
        url: typeof list[31] === "string" ? list[31] : current.url
    }
    if (r.skinNo < 1)
        r.skinNo = current.skinNo
    if (r.soundRow !== 0 && r.soundRow !== 1)
        r.soundRow = current.soundRow
    if (r.animationRow !== 0 && r.animationRow !== 1)
        r.animationRow = current.animationRow
    if (r.sizeChoice !== 0 && r.sizeChoice !== 1)
        r.sizeChoice = current.sizeChoice
    if (r.brightness < 0 || r.brightness > BRIGHTNESS_STEPS)
        r.brightness = current.brightness
    for (var i = 0; i < PRESET_COUNT; ++i) {
        var p = []
        for (var c = 0; c < 3; ++c)
            p.push(clampByte(TextValues.toInt(list[8 + 3 * i + c], current.presets[i][c])))
        r.presets.push(p)
    }
    return r
}

// What the start needs of the stored list before the settings page exists, read as the page reads
// it: { skinNo, animationSpeed, soundOn }, the given values where the list has none (soundOn
// undefined).
function startLook(list, skinNo, animationSpeed) {
    if (!list || list.length === 0)
        return { skinNo: skinNo, animationSpeed: animationSpeed, soundOn: undefined }
    var v = parseConfig(list, { skinNo: skinNo, soundRow: -1, animationRow: -1, languageRow: -1,
                                isCustomBackground: false, customBackground: "", sizeChoice: 0,
                                presets: defaultPresets(), selectedPreset: 0,
                                brightness: BRIGHTNESS_STEPS, url: "" })
    return { skinNo: v.skinNo,
             animationSpeed: v.animationRow === 0 || v.animationRow === 1 ? animationTime(v.animationRow)
                                                                          : animationSpeed,
             soundOn: v.soundRow === 0 || v.soundRow === 1 ? v.soundRow === 0 : undefined }
}

// The picture address of a stored background: what follows "file:" is a path as the user's
// folder names it, so "#", "%" and "?" in it are escaped instead of read as URL syntax.
function backgroundUrl(stored) {
    var s = stored === undefined || stored === null ? "" : String(stored)
    if (s.indexOf("file:") !== 0)
        return s
    var parts = s.slice(5).split("/")
    for (var i = 0; i < parts.length; ++i)
        parts[i] = encodeURIComponent(parts[i])
    var path = parts.join("/")
    return path.charAt(0) === "/" ? "file://" + path : "file:" + path
}

// The 32-element list the configuration file stores.
function buildConfig(v) {
    var list = [FORMAT_VERSION, v.skinNo, v.soundRow, v.animationRow, v.languageRow,
                v.isCustomBackground, v.customBackground, v.sizeChoice]
    for (var i = 0; i < PRESET_COUNT; ++i)
        list.push(v.presets[i][0], v.presets[i][1], v.presets[i][2])
    list.push(v.selectedPreset, v.brightness, v.url)
    return list
}

// Language rows from the language list (display name -> code), in the list's order.
// Each shipped language named in itself; other languages keep the name the language list gives.
var NATIVE_NAMES = {
    "025044": "简体中文",
    "025208": "繁體中文",
    "031000": "ENGLISH",
    "037000": "FRANÇAIS",
    "042000": "DEUTSCH",
    "059000": "日本語",
    "066000": "한국어",
    "111000": "ESPAÑOL"
}

// Rows in the order of the list's names (the stored row number depends on it), shown by their own
// names.
function languageRows(map) {
    var rows = []
    if (!map)
        return rows
    var names = Object.keys(map).sort()
    for (var i = 0; i < names.length; ++i) {
        var code = String(map[names[i]])
        rows.push({ textX: NATIVE_NAMES.hasOwnProperty(code) ? NATIVE_NAMES[code] : names[i], code: code })
    }
    return rows
}
