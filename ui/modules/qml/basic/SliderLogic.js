// SPDX-License-Identifier: GPL-3.0-or-later
// Value of a segment slider from the pointer's x at release.
.pragma library

function clampX(x, width) {
    return Math.max(0, Math.min(width - 1, x))
}

// Seven segments: the number of lit segments, never below minIndex.
function sevenValue(x, width, minIndex) {
    if (width <= 1)
        return minIndex
    return Math.max(minIndex, Math.ceil(clampX(x, width) / (width - 1) * 7))
}

// Eleven segments, values 0 to 10.
function elevenValue(x, width) {
    if (width <= 1)
        return 0
    return Math.max(0, Math.ceil(11 * clampX(x, width) / (width - 1)) - 1)
}
