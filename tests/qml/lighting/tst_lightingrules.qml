// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/Q5/LightingRules.js" as Rules
import "qrc:/modules/qml/basic/ColorStrip.js" as ColorStrip

TestCase {
    name: "LightingRules"

    function test_brightness_data() {
        return [
            { tag: "level 7", level: 7, value: 63 },
            { tag: "level 4", level: 4, value: 36 },
            { tag: "level 1", level: 1, value: 9 },
            { tag: "level 0", level: 0, value: 0 }
        ]
    }
    function test_brightness(d) {
        compare(Rules.brightnessFromLevel(d.level), d.value)
        compare(Rules.levelFromBrightness(d.value), d.level)
    }

    function test_brightnessReadBack_data() {
        return [
            { tag: "40 reads as 4", value: 40, level: 4 },
            { tag: "text from the file", value: "40", level: 4 },
            { tag: "63", value: 63, level: 7 },
            { tag: "above 63 leaves the slider", value: 64, level: undefined },
            { tag: "255", value: 255, level: undefined },
            { tag: "not a number", value: "x", level: undefined }
        ]
    }
    function test_brightnessReadBack(d) {
        compare(Rules.levelFromBrightness(d.value), d.level)
    }

    function test_speed_data() {
        return [
            { tag: "stored 0", value: 0, position: 1 },
            { tag: "stored 1", value: 1, position: 7 },
            { tag: "stored 4", value: 4, position: 4 },
            { tag: "stored 6", value: 6, position: 2 },
            { tag: "stored 7", value: 7, position: 1 },
            { tag: "stored 200", value: 200, position: 1 }
        ]
    }
    function test_speed(d) {
        compare(Rules.positionFromSpeed(d.value), d.position)
    }

    function test_speedSent() {
        compare(Rules.speedFromPosition(7), 1)
        compare(Rules.speedFromPosition(1), 7)
        compare(Rules.speedLevelFromPosition(7), 1)
        compare(Rules.speedLevelFromPosition(4), 4)
        compare(Rules.speedLevelFromPosition(0), 1)     // out of range runs the fastest timer, no NaN
    }

    function test_direction() {
        compare(Rules.directionFromIndex(1), 0)
        compare(Rules.directionFromIndex(2), 1)
        compare(Rules.indexFromDirection(0), 1)
        compare(Rules.indexFromDirection(1), 2)
        compare(Rules.indexFromDirection(3), 2)
    }

    function test_effectCodes_data() {
        return [
            { tag: "static", code: 0x00, category: 1, position: 0 },
            { tag: "spotlight", code: 0x0B, category: 1, position: 11 },
            { tag: "rotation keeps its position", code: 0x0C, category: 1, position: 12 },
            { tag: "user define 1", code: 0x33, category: 0, position: 0 },
            { tag: "user define 5", code: 0x37, category: 0, position: 4 },
            { tag: "0x32", code: 0x32, category: -1, position: -1 },
            { tag: "0x38", code: 0x38, category: -1, position: -1 },
            { tag: "0x0D", code: 0x0D, category: -1, position: -1 }
        ]
    }
    function test_effectCodes(d) {
        var c = Rules.choiceFromCode(d.code)
        compare(c.category, d.category)
        compare(c.position, d.position)
        if (d.category >= 0)
            compare(Rules.effectCode(c.category, c.position), d.code)
    }

    function test_noEffectChosen() {
        compare(Rules.effectCode(-1, -1), -1)
        compare(Rules.effectCode(0, -1), -1)
        compare(Rules.effectCode(1, -1), -1)
        verify(!Rules.isKnownEffect(-1))
        verify(!Rules.isKnownEffect(0x32))
        verify(Rules.isKnownEffect(0x0C))
        verify(!Rules.isKnownEffect(0x0D))
        verify(Rules.isKnownEffect(0x0B))
        verify(Rules.isKnownEffect(0x37))
        verify(Rules.isSendableEffect(0x0C))
        verify(Rules.isSendableEffect(0x33))
        verify(!Rules.isSendableEffect(-1))
        verify(!Rules.isSendableEffect(0x32))
    }

    function test_resetChoice() {
        compare(Rules.resetChoiceFromCode(0x0C).position, 12)
        compare(Rules.resetChoiceFromCode(0x0D), undefined)
        compare(Rules.resetChoiceFromCode(0x40), undefined)
        compare(Rules.resetChoiceFromCode(0x05).position, 5)
        compare(Rules.resetChoiceFromCode(0x34).category, Rules.CATEGORY_PAINTING)
    }

    function test_backlight() {
        var bl = Rules.encodeBacklight(2, 5, 3, 4, 2)
        compare(bl.bl0, 0xA2)
        compare(bl.bl1, 0x65)
        var v = Rules.decodeBacklight(0xA2, 0x65)
        compare([v.effect, v.level, v.speedPosition, v.colorSelection, v.directionIndex], [2, 5, 3, 4, 2])
        // direction reads back from bit 6 only; speed bits 0 read back as position 0
        var w = Rules.decodeBacklight("0", String(0x80))
        compare([w.effect, w.level, w.speedPosition, w.colorSelection, w.directionIndex], [0, 0, 0, 0, 1])
        var all = Rules.encodeBacklight(3, 7, 1, 7, 1)
        compare([all.bl0, all.bl1], [0xE3, 0x3F])
    }

    function test_availability() {
        var palette = [0x00, 0x01, 0x02, 0x03, 0x05, 0x08, 0x09, 0x0B, 0x33, 0x34, 0x35, 0x36, 0x37]
        for (var c = -1; c < 0x40; c++) {
            compare(Rules.paletteEnabled(c), palette.indexOf(c) >= 0, "palette " + c)
            compare(Rules.brightnessEnabled(c), (c >= 0 && c <= 0x0C) || (c >= 0x33 && c <= 0x37), "brightness " + c)
            compare(Rules.directionEnabled(c), c === 0x06 || c === 0x0A, "direction " + c)
        }
        verify(!Rules.paletteEnabled(0x04))
        verify(Rules.paletteEnabled(0x35))
        verify(!Rules.directionVisible(0x33))
        verify(Rules.directionVisible(0x06))
        verify(Rules.backlightColorEnabled(2) && !Rules.backlightColorEnabled(3))
        verify(Rules.backlightDirectionEnabled(2) && !Rules.backlightDirectionEnabled(1))
    }

    function test_colorBar_data() {
        var e = 1e-9
        return [
            { tag: "start", p: 0, c: [0, 0, 0] },
            { tag: "below red", p: 0.125 - e, c: [255, 0, 0] },
            { tag: "red", p: 0.125, c: [255, 0, 0] },
            { tag: "half red", p: 0.0625, c: [128, 0, 0] },
            { tag: "yellow", p: 0.25, c: [255, 255, 0] },
            { tag: "green", p: 0.375, c: [0, 255, 0] },
            { tag: "cyan", p: 0.5, c: [0, 255, 255] },
            { tag: "blue", p: 0.625, c: [0, 0, 255] },
            { tag: "magenta", p: 0.75, c: [255, 0, 255] },
            { tag: "white", p: 0.875, c: [255, 255, 255] },
            { tag: "below end", p: 1 - e, c: [0, 0, 0] },
            { tag: "end", p: 1, c: [0, 0, 0] },
            { tag: "past the end", p: 1.5, c: [0, 0, 0] },
            { tag: "before the start", p: -1, c: [0, 0, 0] }
        ]
    }
    function test_colorBar(d) {
        compare(ColorStrip.colorAt(d.p), d.c)
    }

    function test_paletteEntry() {
        var p = Rules.EFFECTS_PALETTE
        compare(Rules.withPaletteEntry(p, 2, [1, 2, 3]).slice(6, 9), [1, 2, 3])
        compare(Rules.withPaletteEntry(p, Rules.LOOP, [1, 2, 3]), p)
        compare(Rules.withPaletteEntry(p, 0, ["300", -5, "7"]).slice(0, 3), [255, 0, 7])
        compare(Rules.paletteFromList([1, 2]), undefined)
        compare(Rules.paletteFromList([]), undefined)
    }

    function test_painting() {
        var pic = Rules.emptyPicture()
        compare(pic.length, 512)
        var loop = Rules.paintPicture(pic, [3], Rules.LOOP, [10, 20, 30])
        compare(loop.slice(12, 16), [0x17, 10, 20, 30])
        var fixed = Rules.paintPicture(pic, [3, 127, 128, -1], 2, [255, 255, 0])
        compare(fixed.slice(12, 16), [0x10, 255, 255, 0])
        compare(fixed.slice(508, 512), [0x10, 255, 255, 0])
        compare(fixed.length, 512)
        compare(pic[12], 0)                  // the source picture is left alone
    }

    function test_pictureFromList() {
        compare(Rules.pictureFromList(new Array(384)), undefined)
        compare(Rules.pictureFromList([]), undefined)
        var texts = []
        for (var i = 0; i < 512; i++)
            texts.push(String(i % 256))
        compare(Rules.pictureFromList(texts)[257], 1)
    }

    function test_ledTypeArguments() {
        compare(Rules.ledTypeArguments(0x02, 7, 7, 2, 3, ["1", "2", "3", "4", "5", "161", "66"]),
                [0x02, 63, 1, 1, 3, 161, 66])
        compare(Rules.ledTypeArguments(0x35, 4, 4, 1, 7, []), [0x35, 36, 4, 0, 7, 0, 0])
    }

    function test_labels() {
        compare(Rules.label(["Arial"], 2), "LOOP")
        compare(Rules.label(["Arial", "x", ""], 2), "LOOP")
        compare(Rules.label(["Arial", "x", "BOUCLE"], 2), "BOUCLE")
        compare(Rules.label(undefined, 24), "SPOTLIGHT")
    }
}
