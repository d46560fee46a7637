// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the profile and function menus.
.pragma library

var MAX_PROFILES = 10

// "P01" … "P10" for profile k (0-based).
function profileLabel(k) {
    var n = k + 1
    return "P" + (n < 10 ? "0" + n : String(n))
}

// Entry k of the UI string table, or the built-in text when the table lacks it.
function uiString(table, k, fallback) {
    if (table && k < table.length && table[k] !== undefined && String(table[k]) !== "")
        return String(table[k])
    return fallback
}

// The open row after a click on row r of the function menu: the open row closes, another opens.
function nextFunctionRow(openRow, r) {
    return r === openRow ? -1 : r
}

// Context menu rows are 45 px wide; a translated text that needs more room widens them all.
var CONTEXT_ROW_WIDTH = 45
var CONTEXT_ROW_PADDING = 6

// Row width for these texts as measured by metrics (a FontMetrics in the rows' font).
function contextRowWidth(texts, metrics) {
    var width = CONTEXT_ROW_WIDTH
    for (var i = 0; texts && i < texts.length; ++i)
        width = Math.max(width, Math.ceil(metrics.advanceWidth(String(texts[i]))) + CONTEXT_ROW_PADDING)
    return width
}
