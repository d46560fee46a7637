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
