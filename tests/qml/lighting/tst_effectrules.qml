// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/Q5/EffectRules.js" as Rules

TestCase {
    name: "EffectRules"

    // Two rows of 30 px keys: row 0 keys 0..3 (matrix 10..13), row 1 keys 4..6 (matrix 20..22),
    // given out of order to check the row building.
    function twoRows() {
        return Rules.buildLayout([
            { cx: 79, cy: 15, h: 30, matrix: 12 },
            { cx: 15, cy: 15, h: 30, matrix: 10 },
            { cx: 47, cy: 15, h: 30, matrix: 11 },
            { cx: 111, cy: 15, h: 30, matrix: 13 },
            { cx: 15, cy: 47, h: 30, matrix: 20 },
            { cx: 80, cy: 47, h: 30, matrix: 22 },
            { cx: 47, cy: 48, h: 30, matrix: 21 }
        ])
    }

    function state(layout, code, colorSelection, brightness) {
        var st = Rules.createState(layout)
        st.colorSelection = colorSelection === undefined ? 0 : colorSelection
        st.brightness = brightness === undefined ? 7 : brightness
        Rules.play(st, code)
        return st
    }

    function ticks(st, n) {
        for (var i = 0; i < n; i++)
            Rules.tick(st)
    }

    function test_alphaTable() {
        var expected = [0, 75, 105, 135, 165, 195, 225, 255]
        for (var b = 0; b <= 7; b++)
            compare(Rules.keyAlpha(b), expected[b], "b=" + b)
    }

    function test_intervals_data() {
        return [
            { tag: "static fastest", code: 0x00, s: 1, ms: 600 },
            { tag: "static slowest", code: 0x00, s: 7, ms: 2400 },
            { tag: "wave fastest", code: 0x02, s: 1, ms: 10 },
            { tag: "breathing 3", code: 0x01, s: 3, ms: 64 },
            { tag: "brighten 7", code: 0x06, s: 7, ms: 70 },
            { tag: "spotlight 4", code: 0x0B, s: 4, ms: 25 },
            { tag: "picture uses static timer", code: 0x35, s: 2, ms: 900 },
            { tag: "unknown plays static", code: -1, s: 1, ms: 600 },
            { tag: "rotation plays static", code: 0x0C, s: 1, ms: 600 }
        ]
    }
    function test_intervals(d) {
        compare(Rules.tickInterval(d.code, d.s), d.ms)
    }

    function test_rowsOrderedByCentre() {
        var layout = twoRows()
        compare(layout.rows.length, 2)
        compare(layout.rows[0], [1, 2, 0, 3])
        compare(layout.rows[1], [4, 6, 5])
    }

    function test_tallKeyStartsNoRowOfItsOwnWhenCloseEnough() {
        // A key 10 px lower than a 30 px key stays in its row; 16 px lower starts a new one.
        var layout = Rules.buildLayout([
            { cx: 15, cy: 15, h: 30, matrix: 0 }, { cx: 47, cy: 25, h: 30, matrix: 1 },
            { cx: 79, cy: 41, h: 30, matrix: 2 }])
        compare(layout.rows, [[0, 1], [2]])
    }

    function test_static() {
        var st = state(twoRows(), 0x00, 2, 7)
        compare([st.r[0], st.g[0], st.b[0], st.a[0]], [255, 255, 0, 255])
        var loop = state(twoRows(), 0x00, 7, 1)
        compare([loop.r[3], loop.g[3], loop.b[3], loop.a[3]], [255, 0, 0, 75])
        Rules.tick(loop)
        compare([loop.r[3], loop.g[3], loop.b[3]], [0, 255, 0])
    }

    function test_breathing() {
        var st = state(twoRows(), 0x01, 3, 7)
        compare(st.a[0], 0)
        ticks(st, 1)
        compare(st.t, 1)
        compare(st.a[0], 5)
        ticks(st, 50)
        compare(st.t, 51)
        compare(st.a[0], 255)
        ticks(st, 1)
        compare(st.a[0], 250)
        ticks(st, 50)
        compare(st.t, 0)
        compare(st.a[0], 0)
        var dim = state(twoRows(), 0x01, 3, 3)
        ticks(dim, 10)
        compare(dim.a[4], Math.floor(50 * 3 / 7 + 0.5))
    }

    function test_breathingLoopAdvancesOnWrap() {
        var st = state(twoRows(), 0x01, 7, 7)
        ticks(st, 101)
        compare(st.loopIndex, 0)
        ticks(st, 1)
        compare(st.loopIndex, 1)
        compare([st.r[0], st.g[0], st.b[0]], [0, 255, 0])
    }

    function test_neon() {
        compare(Rules.neonColor(0), [255, 0, 0])
        compare(Rules.neonColor(85), [0, 0, 255])
        compare(Rules.neonColor(170), [0, 255, 0])
        var st = state(twoRows(), 0x07, 0, 7)
        compare([st.r[0], st.g[0], st.b[0]], [255, 0, 0])
        ticks(st, 85)
        compare([st.r[6], st.g[6], st.b[6], st.a[6]], [0, 0, 255, 255])
        ticks(st, 170)
        compare(st.t, 0)
        compare([st.r[6], st.g[6], st.b[6]], [255, 0, 0])
    }

    function test_marqueeBlend() {
        var st = state(twoRows(), 0x04, 0, 7)
        // key k starts at palette entry k mod 7: key 1 green
        compare([st.r[1], st.g[1], st.b[1]], [0, 255, 0])
        ticks(st, 2)
        // t = 2: key 1 blends green -> yellow, 2/5 of the way
        compare([st.r[1], st.g[1], st.b[1]], [Math.floor(255 * 2 / 5), 255, 0])
        // key 6 (white) blends to entry 0 (red)
        compare([st.r[6], st.g[6], st.b[6]], [255, Math.floor(255 * 3 / 5), Math.floor(255 * 3 / 5)])
        ticks(st, 3)
        // t = 5: key 1 at entry 2 (yellow)
        compare([st.r[1], st.g[1], st.b[1], st.a[1]], [255, 255, 0, 255])
        ticks(st, 30)
        compare(st.t, 0)
        compare([st.r[1], st.g[1], st.b[1]], [0, 255, 0])
    }

    function test_waveRowsAlternate() {
        var st = state(twoRows(), 0x02, 7, 7)
        var lit = []
        for (var i = 0; i < 7; i++) {
            Rules.tick(st)
            for (var k = 0; k < 7; k++)
                if (st.a[k] === 255)
                    lit.push(k)
        }
        // first row left to right, second row right to left
        compare(lit, [1, 2, 0, 3, 5, 6, 4])
        // the second row took the next loop colour
        compare([st.r[4], st.g[4], st.b[4]], [0, 255, 0])
        compare([st.r[3], st.g[3], st.b[3]], [255, 0, 0])
        // lit keys fade by nearest(255 / 20) = 13 per tick
        compare(st.a[3], 255 - 3 * 13)
    }

    function test_rippleStopsAtBothRowEnds() {
        var st = state(twoRows(), 0x05, 1, 7)
        verify(Rules.press(st, 11))          // key 2, position 1 of row 0
        compare(st.a[2], 255)
        Rules.tick(st)                       // positions 0 and 2
        compare([st.a[1], st.a[0], st.a[3]], [255, 255, 0])
        Rules.tick(st)                       // position 3; left end already reached
        compare([st.a[1], st.a[2], st.a[0], st.a[3]], [255, 255, 255, 255])
        compare(st.runs.length, 1)
        compare(st.a[4], 0)
        Rules.tick(st)                       // both ends reached: the row goes dark
        compare([st.a[1], st.a[2], st.a[0], st.a[3]], [0, 0, 0, 0])
        compare(st.runs.length, 0)
    }

    function test_pressesOnlyForReactiveEffects() {
        var st = state(twoRows(), 0x02, 0, 7)
        verify(!Rules.press(st, 10))
        var dark = state(twoRows(), 0x03, 0, 7)
        verify(!Rules.press(dark, 99))       // no key at that matrix position
        verify(Rules.press(dark, 20))
        compare(dark.a[4], 255)
        Rules.tick(dark)
        compare(dark.a[4], 255 - 9)          // nearest(255 / 30)
    }

    function test_rainingAtMostThreeCircles() {
        var st = state(twoRows(), 0x09, 0, 7)
        for (var i = 0; i < 5; i++)
            Rules.press(st, 10)
        compare(st.circles.length, 3)
        compare(Rules.activeCircles(st), 3)
        compare(st.nextCircle, 2)
        Rules.tick(st)
        compare(st.circles[0].radius, 15)
        compare(st.a[1], 255)                // the pressed key lies on the first ring
        compare(st.a[3], 0)
        Rules.tick(st)                       // radius 30: key 2 (32 px away) not yet
        compare(st.a[1], 255 - 26)           // faded by nearest(255 / 10)
        Rules.tick(st)                       // radius 45: key 2 (32) and key 4 (32) lit
        compare(st.a[2], 255)
        compare(st.a[4], 255)
        for (i = 0; i < 43; i++)
            Rules.tick(st)
        compare(st.circles[0].radius, 690)
        compare(Rules.activeCircles(st), 3)
        Rules.tick(st)
        compare(Rules.activeCircles(st), 0)
    }

    function spotlightLayout() {
        var keys = []
        var all = Rules.SPOTLIGHT_SEQUENCE_A.concat(Rules.SPOTLIGHT_SEQUENCE_B)
        for (var i = 0; i < all.length; i++)
            keys.push({ cx: 15 + 32 * (i % 16), cy: 15 + 32 * Math.floor(i / 16), h: 30, matrix: all[i] })
        return Rules.buildLayout(keys)
    }

    function test_spotlightSequences() {
        var layout = spotlightLayout()
        var st = state(layout, 0x0B, 7, 7)
        var seenA = [], seenB = []
        for (var t = 1; t <= 45; t++) {
            Rules.tick(st)
            if (st.t >= 17)
                continue
            var ka = layout.keyOfMatrix[Rules.SPOTLIGHT_SEQUENCE_A[st.t]]
            var kb = layout.keyOfMatrix[Rules.SPOTLIGHT_SEQUENCE_B[st.t]]
            compare(st.a[ka], 255)
            compare(st.a[kb], 255)
            seenA.push(layout.matrix[ka])
            seenB.push(layout.matrix[kb])
        }
        compare(st.t, 0)
        compare(seenA, [1, 2, 3, 4, 5, 6, 7, 8, 9, 27, 43, 59, 74, 73, 57, 41, 0])
        compare(seenB, [109, 100, 79, 95, 94, 91, 90, 89, 88, 72, 56, 40, 25, 26, 42, 58, 115])
        // the loop colour advanced every tick
        compare(st.loopIndex, 45 % 7)
    }

    function test_spotlightCircle() {
        var layout = spotlightLayout()
        var centre = Rules.spotlightCentre(layout)
        var k = [57, 41, 42, 58].map(function (m) { return layout.keyOfMatrix[m] })
        compare(centre.x, (layout.cx[k[0]] + layout.cx[k[1]] + layout.cx[k[2]] + layout.cx[k[3]]) / 4)
        compare(centre.y, (layout.cy[k[0]] + layout.cy[k[1]] + layout.cy[k[2]] + layout.cy[k[3]]) / 4)
        var st = state(layout, 0x0B, 0, 7)
        ticks(st, 17)
        compare(st.t, 17)
        compare(st.radius, 15)
        ticks(st, 26)
        compare(st.radius, 27 * 15)
        ticks(st, 1)
        compare(st.t, 44)
        compare(st.radius, 0)
        // without the centre keys there is no circle
        var bare = Rules.buildLayout([{ cx: 15, cy: 15, h: 30, matrix: 0 }])
        compare(Rules.spotlightCentre(bare), undefined)
        var st2 = state(bare, 0x0B, 0, 7)
        ticks(st2, 30)
    }

    function test_waveRule_data() {
        return [
            { tag: "right red full", dir: 1, c: [255, 0, 0], out: [239, 0, 16] },
            { tag: "right red and blue", dir: 1, c: [15, 0, 240], out: [0, 0, 255] },
            { tag: "right blue only", dir: 1, c: [0, 0, 255], out: [0, 16, 239] },
            { tag: "right green full", dir: 1, c: [0, 255, 0], out: [16, 239, 0] },
            { tag: "right green and red", dir: 1, c: [100, 50, 0], out: [116, 34, 0] },
            { tag: "left red full", dir: 2, c: [255, 0, 0], out: [239, 16, 0] },
            { tag: "left red and green", dir: 2, c: [10, 250, 0], out: [0, 255, 0] },
            { tag: "left green and blue", dir: 2, c: [0, 100, 50], out: [0, 84, 66] },
            { tag: "left blue only", dir: 2, c: [0, 0, 255], out: [16, 0, 239] }
        ]
    }
    function test_waveRule(d) {
        compare(Rules.waveStep(d.c[0], d.c[1], d.c[2], d.dir), d.out)
    }

    function test_rainbowStart() {
        var layout = Rules.buildLayout([
            { cx: 0, cy: 15, h: 30, matrix: 0 }, { cx: 100, cy: 15, h: 30, matrix: 1 },
            { cx: 300, cy: 15, h: 30, matrix: 2 }, { cx: 600, cy: 15, h: 30, matrix: 3 }])
        var three = state(layout, 0x06, 0, 7)
        compare([three.r[0], three.g[0], three.b[0]], [255, 0, 0])
        compare([three.r[1], three.g[1], three.b[1]], [127, 127, 0])   // a sixth: mid red-green
        compare([three.r[2], three.g[2], three.b[2]], [0, 127, 127])   // half: mid green-blue
        compare([three.r[3], three.g[3], three.b[3]], [255, 0, 0])     // the far end of blue-red
        var four = state(layout, 0x0A, 0, 7)
        compare([four.r[2], four.g[2], four.b[2]], [0, 0, 255])        // half: start of blue-green
        compare([four.r[3], four.g[3], four.b[3]], [255, 0, 0])        // the far end of green-red
        Rules.tick(four)
        compare([four.r[0], four.g[0], four.b[0]], [239, 0, 16])
        four.directionIndex = 2
        Rules.tick(four)
        compare([four.r[0], four.g[0], four.b[0]], [255, 0, 0])    // leftward turns it back
    }

    function test_pictureColours() {
        var st = Rules.createState(twoRows())
        var pic = []
        for (var i = 0; i < 512; i++)
            pic.push(0)
        pic[4 * 21] = 0x10; pic[4 * 21 + 1] = 1; pic[4 * 21 + 2] = 2; pic[4 * 21 + 3] = 3
        st.pictures = [[], [], pic, [], []]
        st.brightness = 4
        Rules.play(st, 0x35)
        compare([st.r[6], st.g[6], st.b[6], st.a[6]], [1, 2, 3, 165])
        compare([st.r[0], st.g[0], st.b[0]], [0, 0, 0])
        Rules.play(st, 0x34)                 // an empty picture shows black, not a failure
        compare([st.r[6], st.g[6], st.b[6]], [0, 0, 0])
    }

    function test_marqueeColorfulFades() {
        var st = state(twoRows(), 0x08, 0, 7)
        st.random = function () { return 0.5 }
        Rules.tick(st)
        compare(st.a[3], 255)
        st.random = function () { return 0 }
        Rules.tick(st)
        compare(st.a[3], 255 - 4)            // nearest(255 / 60)
        compare(st.a[0], 255)
    }

    function test_emptyLayoutIsHarmless() {
        var layout = Rules.buildLayout([])
        var codes = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x33]
        for (var i = 0; i < codes.length; i++) {
            var st = state(layout, codes[i], 7, 7)
            ticks(st, 50)
            verify(!Rules.press(st, 0))
        }
    }
}
