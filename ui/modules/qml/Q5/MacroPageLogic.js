// SPDX-License-Identifier: GPL-3.0-or-later
// Step-list rules of the macro page, kept free of the page so they can be tested without it.
// A step line is its value followed by a 10-character marker; the list models show the two
// parts in the roles textX (value) and textR (marker).
.pragma library

var MARKER_LENGTH = 10
var MARKER_DOWN = "    [Down]"
var MARKER_UP = "      [Up]"
var MARKER_DELAY = "   [Delay]"

var MIN_DELAY = 10
var MAX_DELAY = 65535
var INITIAL_DELAY = 1000

var MOUSE_FIRST_CODE = 0xF0
var MOUSE_ROWS = ["MOUSE【 LEFT 】", "MOUSE【 RIGHT 】", "MOUSE【 MIDDLE 】", "MOUSE【 BACKWARD 】",
                  "MOUSE【 FORWARD 】"]
// The rows' words in the UI string table: "MOUSE", then LEFT, RIGHT, MIDDLE, BACKWARD, FORWARD.
var MOUSE_ENTRY = 47
var MOUSE_BUTTON_ENTRIES = [51, 52, 53, 142, 143]
var MOUSE_BUTTON_WORDS = ["LEFT", "RIGHT", "MIDDLE", "BACKWARD", "FORWARD"]

function mouseRowText(table, row) {
    var word = function(k, fallback) {
        return table && table[k] !== undefined && String(table[k]) !== "" ? String(table[k]) : fallback
    }
    return word(MOUSE_ENTRY, "MOUSE") + "【 " + word(MOUSE_BUTTON_ENTRIES[row], MOUSE_BUTTON_WORDS[row]) + " 】"
}

// Context menu rows and the UI string entries that name them.
var MENU_LOAD = 0
var MENU_SAVE = 1
var MENU_RENAME = 2
var MENU_CANCEL = 3
var MENU_STRING_ENTRIES = [84, 85, 112, 78]

// A line shorter than a marker (a damaged file) keeps all of its text in the marker part, so
// textX + textR always gives the line back unchanged.
function splitStepLine(line) {
    var s = line === undefined || line === null ? "" : String(line)
    var cut = Math.max(0, s.length - MARKER_LENGTH)
    return { textX: s.substring(0, cut), textR: s.substring(cut) }
}

function joinStepLine(row) {
    return String(row.textX) + String(row.textR)
}

// "Macro. 001.bin" -> "Macro. 001"
function macroNameOfFile(fileName) {
    var s = String(fileName)
    return s.substring(0, Math.max(0, s.length - 4))
}

function pressAndRelease(keyName) {
    return [keyName + MARKER_DOWN, keyName + MARKER_UP]
}

function recordedLine(isDown, keyName) {
    return keyName + (isDown ? MARKER_DOWN : MARKER_UP)
}

function delayLine(milliseconds) {
    return String(milliseconds) + MARKER_DELAY
}

// New lines go to the end, or directly before the selected row.
function insertionIndex(count, selected) {
    return selected >= 0 && selected < count ? selected : count
}

// Inserts the lines by the insertion rule and returns the index the selection must move to so
// that it stays on the same row (-1 when nothing was selected).
function insertLines(model, selected, lines) {
    var hasSelection = selected >= 0 && selected < model.count
    var at = insertionIndex(model.count, selected)
    for (var i = 0; i < lines.length; ++i)
        model.insert(at + i, splitStepLine(lines[i]))
    return hasSelection ? selected + lines.length : -1
}

function allLines(model) {
    var lines = []
    for (var i = 0; i < model.count; ++i)
        lines.push(joinStepLine(model.get(i)))
    return lines
}

function fillSteps(model, lines) {
    model.clear()
    if (!lines)
        return
    for (var i = 0; i < lines.length; ++i)
        model.append(splitStepLine(lines[i]))
}

// The typed delay, raised to the minimum; text that is no number keeps the last value.
function delayFromText(text, lastValue) {
    var s = String(text === undefined || text === null ? "" : text).trim()
    if (!/^[0-9]+$/.test(s))
        return lastValue
    var n = parseInt(s, 10)
    return Math.min(MAX_DELAY, Math.max(MIN_DELAY, n))
}

// The one-line clipboard: a cut line is pasted once, a copied line any number of times.
function putOnClipboard(holder, line, isCopy) {
    holder.scrapbook = line
    holder.isUnlimitedCopy = isCopy
}

function takeFromClipboard(holder) {
    var line = holder.scrapbook
    if (!holder.isUnlimitedCopy)
        holder.scrapbook = ""
    return line
}

// A new macro name must be one non-empty file-name component.
function isPlainName(name) {
    var s = String(name === undefined || name === null ? "" : name)
    return s.trim().length > 0 && s.indexOf("/") < 0 && s.indexOf("\\") < 0
}

function indexOfName(model, name) {
    for (var i = 0; i < model.count; ++i)
        if (String(model.get(i).textX) === name)
            return i
    return -1
}
