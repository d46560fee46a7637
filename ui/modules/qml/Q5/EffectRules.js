// SPDX-License-Identifier: GPL-3.0-or-later
// The lighting preview as plain functions on a state object: the controller's one timer calls
// tick() and then copies the per-key colours (r, g, b, a: 0..255) onto the key items. Nothing here
// touches an item, so tests step ticks directly.
.pragma library
.import "LightingRules.js" as Lighting

var STATIC = 0x00
var BREATHING = 0x01
var WAVE = 0x02
var INDUCTION_DARKEN = 0x03
var MARQUEE = 0x04
var RIPPLE = 0x05
var INDUCTION_BRIGHTEN = 0x06
var NEON = 0x07
var MARQUEE_COLORFUL = 0x08
var RAINING = 0x09
var MARQUEE_CIRCLE = 0x0A
var SPOTLIGHT = 0x0B

// Tick interval in ms per effect for speed levels 1..7; pictures use the STATIC timer.
var INTERVALS = {
    0x00: [600, 900, 1200, 1500, 1800, 2100, 2400],
    0x01: [16, 48, 64, 96, 112, 144, 160],
    0x02: [10, 15, 20, 25, 30, 35, 40],
    0x03: [22, 66, 88, 132, 154, 198, 220],
    0x04: [15, 30, 45, 60, 75, 90, 105],
    0x05: [10, 20, 25, 35, 40, 50, 55],
    0x06: [7, 21, 28, 42, 49, 63, 70],
    0x07: [15, 20, 25, 30, 35, 40, 45],
    0x08: [30, 40, 50, 60, 70, 80, 90],
    0x09: [10, 20, 25, 35, 40, 50, 55],
    0x0A: [7, 21, 28, 42, 49, 63, 70],
    0x0B: [10, 15, 20, 25, 30, 35, 40]
}

var SPOTLIGHT_STEPS = 17
var SPOTLIGHT_PERIOD = 45
var SPOTLIGHT_SEQUENCE_A = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 27, 43, 59, 74, 73, 57, 41]
var SPOTLIGHT_SEQUENCE_B = [115, 109, 100, 79, 95, 94, 91, 90, 89, 88, 72, 56, 40, 25, 26, 42, 58]
var SPOTLIGHT_CENTRE = [57, 41, 42, 58]
var CIRCLE_GROWTH = 15
var CIRCLE_RING = 15
var CIRCLE_END = 700
var MAX_CIRCLES = 3
var WAVE_STEP = 16

function keyAlpha(b) {
    return (b > 0 ? 45 : 0) + Lighting.nearest(210 * b / 7)
}

// The effect a code plays: pictures as they are, unknown codes (also -1) as STATIC.
function effectiveCode(code) {
    if (Lighting.isPicture(code) || INTERVALS[code] !== undefined)
        return code
    return STATIC
}

function tickInterval(code, s) {
    code = effectiveCode(code)
    var table = INTERVALS[Lighting.isPicture(code) ? STATIC : code]
    s = s < 1 ? 1 : (s > 7 ? 7 : s)
    return table[s - 1]
}

// --- Layout ----------------------------------------------------------------------------------

// keys: [{ cx, cy, h, matrix }] in key-number order.
function buildLayout(keys) {
    var n = keys.length
    var layout = { n: n, cx: [], cy: [], h: [], matrix: [], keyOfMatrix: {}, minX: 0, maxX: 0 }
    for (var k = 0; k < n; k++) {
        layout.cx.push(keys[k].cx)
        layout.cy.push(keys[k].cy)
        layout.h.push(keys[k].h)
        layout.matrix.push(keys[k].matrix)
        if (keys[k].matrix >= 0)
            layout.keyOfMatrix[keys[k].matrix] = k
        if (k === 0 || keys[k].cx < layout.minX)
            layout.minX = keys[k].cx
        if (k === 0 || keys[k].cx > layout.maxX)
            layout.maxX = keys[k].cx
    }
    layout.spotlight = spotlightCentre(layout)
    layout.rows = buildRows(layout)
    layout.rowOfKey = []
    layout.posInRow = []
    for (var r = 0; r < layout.rows.length; r++) {
        for (var p = 0; p < layout.rows[r].length; p++) {
            layout.rowOfKey[layout.rows[r][p]] = r
            layout.posInRow[layout.rows[r][p]] = p
        }
    }
    return layout
}

// Keys in order of centre y; a key more than half the previous key's height below it starts a
// new row; each row ordered by centre x.
function buildRows(layout) {
    var order = []
    for (var k = 0; k < layout.n; k++)
        order.push(k)
    order.sort(function (a, b) { return layout.cy[a] - layout.cy[b] || layout.cx[a] - layout.cx[b] || a - b })
    var rows = []
    var row = []
    for (var i = 0; i < order.length; i++) {
        var key = order[i]
        if (i > 0) {
            var prev = order[i - 1]
            if (layout.cy[key] - layout.cy[prev] > layout.h[prev] / 2) {
                rows.push(row)
                row = []
            }
        }
        row.push(key)
    }
    if (row.length > 0)
        rows.push(row)
    for (var r = 0; r < rows.length; r++)
        rows[r].sort(function (a, b) { return layout.cx[a] - layout.cx[b] || a - b })
    return rows
}

// --- State -----------------------------------------------------------------------------------

function createState(layout) {
    var st = {
        layout: layout,
        r: [], g: [], b: [], a: [],
        palette: [255, 0, 0, 0, 255, 0, 255, 255, 0, 0, 0, 255, 0, 255, 255, 255, 0, 255, 255, 255, 255],
        pictures: [],
        colorSelection: 6,
        brightness: 7,
        speed: 4,
        directionIndex: 1,
        code: STATIC,
        random: Math.random,
        t: 0, loopIndex: 0, row: 0, col: 0, runs: [], circles: [], nextCircle: 0, radius: 0
    }
    for (var k = 0; k < layout.n; k++) {
        st.r.push(0); st.g.push(0); st.b.push(0); st.a.push(0)
    }
    return st
}

function alphaOf(st) {
    return keyAlpha(st.brightness)
}

// The colour functions fill `out` when given one: the ticks pass these scratch triples, so a
// frame allocates nothing (setKey copies the components).
var scratchA = [0, 0, 0]
var scratchB = [0, 0, 0]
var scratchC = [0, 0, 0]

function rgbInto(out, r, g, b) {
    if (!out)
        return [r, g, b]
    out[0] = r
    out[1] = g
    out[2] = b
    return out
}

function selectedColor(st, out) {
    var i = st.colorSelection >= 0 && st.colorSelection < Lighting.LOOP ? st.colorSelection : st.loopIndex
    return paletteColor(st, i, out)
}

function paletteColor(st, i, out) {
    var p = st.palette
    return rgbInto(out, p[3 * i] | 0, p[3 * i + 1] | 0, p[3 * i + 2] | 0)
}

function advanceLoop(st) {
    if (st.colorSelection >= Lighting.LOOP)
        st.loopIndex = (st.loopIndex + 1) % 7
}

function setKey(st, k, c, alpha) {
    st.r[k] = c[0]; st.g[k] = c[1]; st.b[k] = c[2]; st.a[k] = alpha
}

function fillAll(st, c, alpha) {
    for (var k = 0; k < st.layout.n; k++)
        setKey(st, k, c, alpha)
}

function fadeAll(st, step) {
    var a = st.a
    for (var k = 0; k < a.length; k++)
        a[k] = a[k] > step ? a[k] - step : 0
}

function clamp(v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v)
}

// --- Colour rules ----------------------------------------------------------------------------

function neonColor(t, out) {
    if (t < 85)
        return rgbInto(out, 3 * (85 - t), 0, 3 * t)
    if (t < 170)
        return rgbInto(out, 0, 3 * (t - 85), 3 * (170 - t))
    return rgbInto(out, 3 * (t - 170), 3 * (255 - t), 0)
}

function blend(from, to, d, out) {
    return rgbInto(out, Math.floor((from[0] * (5 - d) + to[0] * d) / 5),
                   Math.floor((from[1] * (5 - d) + to[1] * d) / 5),
                   Math.floor((from[2] * (5 - d) + to[2] * d) / 5))
}

// One step of the rainbow wave; direction index 1 rightward, 2 leftward.
function waveStep(r, g, b, directionIndex, out) {
    if (directionIndex === 2) {
        if (r === 255 || (r !== 0 && g !== 0)) { r -= WAVE_STEP; g += WAVE_STEP }
        else if (g === 255 || (g !== 0 && b !== 0)) { g -= WAVE_STEP; b += WAVE_STEP }
        else { b -= WAVE_STEP; r += WAVE_STEP }
    } else {
        if (r === 255 || (r !== 0 && b !== 0)) { r -= WAVE_STEP; b += WAVE_STEP }
        else if (g === 255 || (g !== 0 && r !== 0)) { g -= WAVE_STEP; r += WAVE_STEP }
        else { b -= WAVE_STEP; g += WAVE_STEP }
    }
    return rgbInto(out, clamp(r), clamp(g), clamp(b))
}

// Rainbow colour at fraction f (0..1) of the width, over segments of [from, to] primaries.
var RAINBOW_3 = [[0, 1], [1, 2], [2, 0]]            // red-green, green-blue, blue-red
var RAINBOW_4 = [[0, 1], [1, 2], [2, 1], [1, 0]]    // red-green, green-blue, blue-green, green-red

function rainbowColor(f, segments) {
    var n = segments.length
    var pos = f * n
    var seg = Math.floor(pos)
    if (seg >= n)
        seg = n - 1
    if (seg < 0)
        seg = 0
    var frac = pos - seg
    var c = [0, 0, 0]
    c[segments[seg][0]] = Math.floor(255 * (1 - frac))
    c[segments[seg][1]] = Math.floor(255 * frac)
    return c
}

function keyFraction(layout, k) {
    var w = layout.maxX - layout.minX
    return w > 0 ? (layout.cx[k] - layout.minX) / w : 0
}

function distance(layout, k, x, y) {
    var dx = layout.cx[k] - x
    var dy = layout.cy[k] - y
    return Math.sqrt(dx * dx + dy * dy)
}

// Lights the keys on the ring of a circle (centre within CIRCLE_RING inside the radius).
function lightRing(st, x, y, radius, alpha) {
    var layout = st.layout
    var c = selectedColor(st, scratchA)
    for (var k = 0; k < layout.n; k++) {
        var d = distance(layout, k, x, y)
        if (d <= radius && d >= radius - CIRCLE_RING) {
            if (st.colorSelection >= Lighting.LOOP && st.code === RAINING) {
                advanceLoop(st)
                selectedColor(st, c)
            }
            setKey(st, k, c, alpha)
        }
    }
}

function spotlightCentre(layout) {
    var x = 0, y = 0, count = 0
    for (var i = 0; i < SPOTLIGHT_CENTRE.length; i++) {
        var k = layout.keyOfMatrix[SPOTLIGHT_CENTRE[i]]
        if (k === undefined)
            continue
        x += layout.cx[k]
        y += layout.cy[k]
        count++
    }
    return count > 0 ? { x: x / count, y: y / count } : undefined
}

function pictureColor(st, k, out) {
    var pic = st.pictures[st.code - Lighting.PICTURE_FIRST]
    var m = st.layout.matrix[k]
    if (!pic || m < 0 || 4 * m + 3 >= pic.length)
        return rgbInto(out, 0, 0, 0)
    return rgbInto(out, pic[4 * m + 1] | 0, pic[4 * m + 2] | 0, pic[4 * m + 3] | 0)
}

function paintPictures(st) {
    var alpha = alphaOf(st)
    for (var k = 0; k < st.layout.n; k++)
        setKey(st, k, pictureColor(st, k, scratchA), alpha)
}

function paintMarquee(st) {
    var alpha = alphaOf(st)
    var step = Math.floor(st.t / 5)
    var d = st.t % 5
    for (var k = 0; k < st.layout.n; k++) {
        var e = (k % 7 + step) % 7
        setKey(st, k, blend(paletteColor(st, e, scratchA), paletteColor(st, (e + 1) % 7, scratchB), d, scratchC),
               alpha)
    }
}

// --- Playing ---------------------------------------------------------------------------------

// Resets the counters and prepares the key colours of an effect.
function play(st, code) {
    code = effectiveCode(code)
    st.code = code
    st.t = 0
    st.loopIndex = 0
    st.row = 0
    st.col = 0
    st.runs = []
    st.circles = []
    st.nextCircle = 0
    st.radius = 0
    var layout = st.layout
    var alpha = alphaOf(st)
    if (Lighting.isPicture(code)) {
        paintPictures(st)
        return
    }
    switch (code) {
    case STATIC:
    case NEON:
        fillAll(st, code === NEON ? neonColor(0) : selectedColor(st), alpha)
        break
    case MARQUEE:
        paintMarquee(st)
        break
    case INDUCTION_BRIGHTEN:
    case MARQUEE_CIRCLE:
        var segments = code === MARQUEE_CIRCLE ? RAINBOW_4 : RAINBOW_3
        for (var k = 0; k < layout.n; k++)
            setKey(st, k, rainbowColor(keyFraction(layout, k), segments), alpha)
        break
    default:
        fillAll(st, selectedColor(st), 0)
        break
    }
}

function tick(st) {
    var layout = st.layout
    var alpha = alphaOf(st)
    var code = st.code
    if (Lighting.isPicture(code)) {
        paintPictures(st)
        return
    }
    switch (code) {
    case STATIC:
        advanceLoop(st)
        fillAll(st, selectedColor(st, scratchA), alpha)
        break
    case BREATHING:
        st.t = (st.t + 1) % 102
        if (st.t === 0)
            advanceLoop(st)
        fillAll(st, selectedColor(st, scratchA), breathingAlpha(st.t, st.brightness))
        break
    case WAVE:
        tickWave(st, alpha)
        break
    case INDUCTION_DARKEN:
        fadeAll(st, Lighting.nearest(alpha / 30))
        break
    case MARQUEE:
        st.t = (st.t + 1) % 35
        paintMarquee(st)
        break
    case RIPPLE:
        tickRipple(st, alpha)
        break
    case INDUCTION_BRIGHTEN:
    case MARQUEE_CIRCLE:
        for (var k = 0; k < layout.n; k++) {
            setKey(st, k, waveStep(st.r[k], st.g[k], st.b[k], st.directionIndex, scratchA), alpha)
        }
        break
    case NEON:
        st.t = (st.t + 1) % 255
        fillAll(st, neonColor(st.t, scratchA), alpha)
        break
    case MARQUEE_COLORFUL:
        fadeAll(st, Lighting.nearest(alpha / 60))
        if (layout.n > 0) {
            advanceLoop(st)
            setKey(st, Math.min(layout.n - 1, Math.floor(st.random() * layout.n)), selectedColor(st, scratchA),
                   alpha)
        }
        break
    case RAINING:
        tickRaining(st, alpha)
        break
    case SPOTLIGHT:
        tickSpotlight(st, alpha)
        break
    }
}

function breathingAlpha(t, b) {
    return Lighting.nearest((t < 51 ? 5 * t : 5 * (102 - t)) * b / 7)
}

// The light runs through the rows, the first left to right, then alternating.
function tickWave(st, alpha) {
    var rows = st.layout.rows
    fadeAll(st, Lighting.nearest(alpha / 20))
    if (rows.length === 0)
        return
    var row = rows[st.row]
    var p = st.row % 2 === 0 ? st.col : row.length - 1 - st.col
    setKey(st, row[p], selectedColor(st, scratchA), alpha)
    st.col++
    if (st.col >= row.length) {
        st.col = 0
        st.row = (st.row + 1) % rows.length
        advanceLoop(st)
    }
}

function tickRipple(st, alpha) {
    var rows = st.layout.rows
    for (var i = 0; i < st.runs.length; i++) {
        var run = st.runs[i]
        var row = rows[run.row]
        if (run.pos - run.step <= 0 && run.pos + run.step >= row.length - 1) {
            // Both ends reached: the row goes dark and every run stops.
            for (var p = 0; p < row.length; p++)
                st.a[row[p]] = 0
            st.runs = []
            return
        }
        run.step++
        if (run.pos - run.step >= 0)
            setKey(st, row[run.pos - run.step], run.color, alpha)
        if (run.pos + run.step < row.length)
            setKey(st, row[run.pos + run.step], run.color, alpha)
    }
}

function tickRaining(st, alpha) {
    fadeAll(st, Lighting.nearest(alpha / 10))
    for (var i = 0; i < st.circles.length; i++) {
        var c = st.circles[i]
        if (!c.active)
            continue
        c.radius += CIRCLE_GROWTH
        if (c.radius > CIRCLE_END) {
            c.active = false
            continue
        }
        lightRing(st, c.x, c.y, c.radius, alpha)
    }
}

function tickSpotlight(st, alpha) {
    var layout = st.layout
    st.t = (st.t + 1) % SPOTLIGHT_PERIOD
    advanceLoop(st)
    fadeAll(st, Lighting.nearest(alpha / 7))
    var color = selectedColor(st, scratchA)
    if (st.t < SPOTLIGHT_STEPS) {
        var ka = layout.keyOfMatrix[SPOTLIGHT_SEQUENCE_A[st.t]]
        var kb = layout.keyOfMatrix[SPOTLIGHT_SEQUENCE_B[st.t]]
        if (ka !== undefined)
            setKey(st, ka, color, alpha)
        if (kb !== undefined)
            setKey(st, kb, color, alpha)
        return
    }
    if (st.t === SPOTLIGHT_PERIOD - 1) {
        st.radius = 0
        return
    }
    st.radius += CIRCLE_GROWTH
    var centre = layout.spotlight
    if (centre)
        lightRing(st, centre.x, centre.y, st.radius, alpha)
}

// Whether the effect reacts to key presses.
function takesKeyPresses(code) {
    return code === INDUCTION_DARKEN || code === RIPPLE || code === RAINING
}

// A key press at a matrix position; ignored by effects that do not react or for unknown keys.
function press(st, matrix) {
    if (!takesKeyPresses(st.code))
        return false
    var k = st.layout.keyOfMatrix[matrix]
    if (k === undefined)
        return false
    var alpha = alphaOf(st)
    switch (st.code) {
    case INDUCTION_DARKEN:
        advanceLoop(st)
        setKey(st, k, selectedColor(st), alpha)
        break
    case RIPPLE:
        var color = selectedColor(st)
        setKey(st, k, color, alpha)
        st.runs.push({ row: st.layout.rowOfKey[k], pos: st.layout.posInRow[k], step: 0, color: color })
        break
    case RAINING:
        // The circles are reused in turn: a press allocates only the first time a slot is used.
        var circle = st.circles[st.nextCircle]
        if (!circle)
            circle = st.circles[st.nextCircle] = { x: 0, y: 0, radius: 0, active: false }
        circle.x = st.layout.cx[k]
        circle.y = st.layout.cy[k]
        circle.radius = 0
        circle.active = true
        st.nextCircle = (st.nextCircle + 1) % MAX_CIRCLES
        break
    }
    return true
}

function activeCircles(st) {
    var n = 0
    for (var i = 0; i < st.circles.length; i++)
        if (st.circles[i].active)
            n++
    return n
}
