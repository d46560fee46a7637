// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the profile and function menus.
.pragma library
.import "../basic/LookDefaults.js" as LookDefaults

var MAX_PROFILES = 10

// The documents of the four pages, in the function menu's order.
var PAGE_DOCUMENTS = ["Page_Keydefine.qml", "Page_Macro.qml", "Page_Color.qml", "Page_BackLighting.qml"]

// The page the page area opens on: the one used last, as the view keeps it (view.loadLastPage), else
// the key page.
function firstPage(view) {
    var page = typeof view.loadLastPage === "function" ? Number(view.loadLastPage()) : 0
    return isFinite(page) && page >= 0 && page < PAGE_DOCUMENTS.length ? page : 0
}

// "P01" … "P10" for profile k (0-based).
function profileLabel(k) {
    var n = k + 1
    return "P" + (n < 10 ? "0" + n : String(n))
}

// The open row after a click on row r of the function menu: the open row closes, another opens.
function nextFunctionRow(openRow, r) {
    return r === openRow ? -1 : r
}

// Entries naming what became of a profile file action (saved / loaded / reset / nothing changed).
var STR_SAVED_TO = 131
var STR_LOADED_FROM = 132
var STR_RESET_TO_FACTORY = 133
var STR_NOTHING_CHANGED = 134

// Whether a file action's result means it was done.
function isFileDone(result) {
    return result === "saved" || result === "loaded" || result === "reset"
}

// One line for a file action of profile `label`: the file it went to or came from, or why not.
function fileResultText(table, label, result, detail) {
    var d = detail === undefined || detail === null ? "" : String(detail)
    if (result === "saved")
        return LookDefaults.uiString(table, STR_SAVED_TO).arg(label).arg(d)
    if (result === "loaded")
        return LookDefaults.uiString(table, STR_LOADED_FROM).arg(label).arg(d)
    if (result === "reset")
        return LookDefaults.uiString(table, STR_RESET_TO_FACTORY).arg(label)
    return LookDefaults.uiString(table, STR_NOTHING_CHANGED).arg(label).arg(d)
}
