// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the profile and function menus.
.pragma library

var MAX_PROFILES = 10

// "P01" … "P10" for profile k (0-based).
function profileLabel(k) {
    var n = k + 1
    return "P" + (n < 10 ? "0" + n : String(n))
}

// The open row after a click on row r of the function menu: the open row closes, another opens.
function nextFunctionRow(openRow, r) {
    return r === openRow ? -1 : r
}

// Context menu rows are 45 px wide; a translated text that needs more room widens them all.
var CONTEXT_ROW_WIDTH = 45
var CONTEXT_ROW_PADDING = 6

// Row width that holds the widest label of rows, a Repeater whose items have a labelWidth.
function contextRowWidth(rows) {
    var width = CONTEXT_ROW_WIDTH
    for (var i = 0; i < rows.count; ++i) {
        var row = rows.itemAt(i)
        if (row)
            width = Math.max(width, Math.ceil(row.labelWidth) + CONTEXT_ROW_PADDING)
    }
    return width
}
