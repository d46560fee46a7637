// SPDX-License-Identifier: GPL-3.0-or-later
// The colour strip of the lighting and settings pages: black, red, yellow, green, cyan, blue,
// magenta, white, black in eight equal bands. The one rule for what a click on it picks; the skin
// generator draws the strip's picture from this file too.
.pragma library

// [r, g, b] at relative position p along the strip (0 … 1; outside that, the nearest end).
function colorAt(p) {
    p = Number(p)
    if (!isFinite(p))
        p = 0
    p = p < 0 ? 0 : (p > 1 ? 1 : p)
    var rate = p / 0.125
    var band = Math.floor(rate)
    var u = Math.floor(255 * (rate - band) + 0.5)
    switch (band) {
    case 0: return [u, 0, 0]
    case 1: return [255, u, 0]
    case 2: return [255 - u, 255, 0]
    case 3: return [0, 255, u]
    case 4: return [0, 255 - u, 255]
    case 5: return [u, 0, 255]
    case 6: return [255, u, 255]
    case 7: return [255 - u, 255 - u, 255 - u]
    default: return [0, 0, 0]
    }
}
