// SPDX-License-Identifier: GPL-3.0-or-later
// Values read back from settings files and text fields arrive as texts.
.pragma library

// A whole decimal number (spaces around it allowed); anything else reads as fallback.
function toInt(value, fallback) {
    if (value === undefined || value === null)
        return fallback
    if (typeof value === "number")
        return isFinite(value) ? Math.trunc(value) : fallback
    var s = String(value).trim()
    if (!/^[+-]?[0-9]+$/.test(s))
        return fallback
    return parseInt(s, 10)
}
