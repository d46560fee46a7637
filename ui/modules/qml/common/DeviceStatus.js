// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the keyboard's state and of apply results, from the UI string table.
.pragma library
.import "../basic/LookDefaults.js" as LookDefaults

var STR_NO_KEYBOARD = 115
var STR_CONNECTED = 116
var STR_DENIED = 117
var STR_SENDING = 118
var STR_CHANGES_WAITING = 123
var STR_ABSENT_HINT = 172

// Failures stand out from both skins' highlight colours.
var WARNING_COLOR = "#FFFF5A4A"

// Results a page may be told after an apply, with the entry that names each.
var RESULT_ENTRIES = {
    "applied": 119,
    "failed": 120,
    "busy": 121,
    "stored": 122,
    "sent": 124,
    "reset": 130,
    "denied": 205
}

// The keyboard's state as the view publishes it, before the first device check.
function noKeyboard() {
    return { link: "absent", product: "", firmware: "", busy: false, unsent: false }
}

function entry(table, k) {
    return LookDefaults.uiString(table, k)
}

function isConnected(state) {
    return !!state && state.link === "connected"
}

function linkText(table, state) {
    var product = state && state.product ? String(state.product) : ""
    if (isConnected(state))
        return entry(table, STR_CONNECTED).arg(product).arg(state.firmware ? String(state.firmware) : "")
    if (state && state.link === "denied")
        return entry(table, STR_DENIED).arg(product)
    return entry(table, STR_NO_KEYBOARD)
}

// No keyboard is seen at all; one that is found but refused has its own text.
function showsAbsentHint(state) {
    return !state || (state.link !== "connected" && state.link !== "denied")
}

// One line for the bottom bar: no keyboard / product and firmware / found but not openable, and
// whether the profile shown holds changes the keyboard has not received.
function stateText(table, state) {
    var text = linkText(table, state)
    return state && state.unsent ? text + "   ·   " + entry(table, STR_CHANGES_WAITING) : text
}

// The text of an apply result; empty for a result without one.
function resultText(table, result) {
    return RESULT_ENTRIES.hasOwnProperty(result) ? entry(table, RESULT_ENTRIES[result]) : ""
}

// Whether a result means the keyboard does not have what was applied.
function isFailure(result) {
    return result === "failed" || result === "busy" || result === "denied"
}

// A change kept for later while the keyboard is there but may not be opened waits for the
// permission, not for the keyboard: say so.
function shownResult(result, state) {
    return result === "stored" && state && state.link === "denied" ? "denied" : result
}

// Runs the work (the sends of one apply) as one apply of the view and gives its ticket, under which
// the view reports the result; -1 when the view keeps no tickets.
function runApply(view, work) {
    var ticket = view && typeof view.beginApply === "function" ? view.beginApply() : undefined
    var counted = typeof ticket === "number"
    // Ended whatever the work does, or every later apply would join this one and never report.
    try {
        work()
    } finally {
        if (counted)
            view.endApply(ticket)
    }
    return counted ? ticket : -1
}
