// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/Q5/MacroPageLogic.js" as Macro
import "qrc:/modules/qml/Q5/GlobalSettingLogic.js" as Settings

TestCase {
    name: "PageLogic"

    ListModel { id: steps }

    function fill(lines) { Macro.fillSteps(steps, lines) }

    function test_stepLineSplitsOffTheMarker_data() {
        return [
            { tag: "press", line: "A    [Down]", x: "A", r: "    [Down]" },
            { tag: "delay", line: "500   [Delay]", x: "500", r: "   [Delay]" },
            { tag: "short line keeps all text", line: "0", x: "", r: "0" },
            { tag: "empty", line: "", x: "", r: "" }
        ]
    }
    function test_stepLineSplitsOffTheMarker(d) {
        var row = Macro.splitStepLine(d.line)
        compare(row.textX, d.x)
        compare(row.textR, d.r)
        compare(Macro.joinStepLine(row), d.line)
    }

    function test_insertionBeforeTheSelectedRowKeepsItSelected_data() {
        return [
            { tag: "third row selected", selected: 2, at: 2, newSelected: 4 },
            { tag: "first row selected", selected: 0, at: 0, newSelected: 2 },
            { tag: "nothing selected", selected: -1, at: 4, newSelected: -1 },
            { tag: "stale selection", selected: 9, at: 4, newSelected: -1 }
        ]
    }
    function test_insertionBeforeTheSelectedRowKeepsItSelected(d) {
        fill(["1   [Delay]", "2   [Delay]", "3   [Delay]", "4   [Delay]"])
        var sel = Macro.insertLines(steps, d.selected, Macro.pressAndRelease("B"))
        compare(sel, d.newSelected)
        compare(steps.count, 6)
        compare(Macro.joinStepLine(steps.get(d.at)), "B    [Down]")
        compare(Macro.joinStepLine(steps.get(d.at + 1)), "B      [Up]")
        if (d.newSelected >= 0)
            compare(Macro.joinStepLine(steps.get(d.newSelected)), ["1", "2", "3", "4"][d.selected] + "   [Delay]")
    }

    function test_delayIsRaisedToTheMinimum_data() {
        return [
            { tag: "5 -> 10", text: "5", last: 1000, value: 10 },
            { tag: "0 -> 10", text: "0", last: 1000, value: 10 },
            { tag: "500", text: "500", last: 1000, value: 500 },
            { tag: "65535", text: "65535", last: 1000, value: 65535 },
            { tag: "empty keeps last", text: "", last: 750, value: 750 },
            { tag: "garbage keeps last", text: "1e3", last: 750, value: 750 }
        ]
    }
    function test_delayIsRaisedToTheMinimum(d) {
        compare(Macro.delayFromText(d.text, d.last), d.value)
    }

    function test_clipboardOfCutIsOneShot() {
        var holder = { scrapbook: "", isUnlimitedCopy: false }
        Macro.putOnClipboard(holder, "A    [Down]", false)
        compare(Macro.takeFromClipboard(holder), "A    [Down]")
        compare(holder.scrapbook, "")
        Macro.putOnClipboard(holder, "B      [Up]", true)
        compare(Macro.takeFromClipboard(holder), "B      [Up]")
        compare(Macro.takeFromClipboard(holder), "B      [Up]")
    }

    function test_stripPositionUsesLengthMinusOne() {
        compare(Settings.stripPosition(0, 280), 0)
        compare(Settings.stripPosition(279, 280), 1)
        compare(Settings.stripPosition(400, 280), 1)
        compare(Settings.stripPosition(-3, 280), 0)
    }

    function test_colourModes_data() {
        return [
            { tag: "strip", mode: Settings.MODE_STRIP, fields: [1, 2, 3], preset: [1, 2, 3] },
            { tag: "fields", mode: Settings.MODE_FIELDS, fields: [9, 9, 9], preset: [1, 2, 3] },
            { tag: "preset", mode: Settings.MODE_PRESET, fields: [1, 2, 3], preset: [200, 200, 100] }
        ]
    }
    function test_colourModes(d) {
        var state = { rgb: [0, 0, 0], fields: [9, 9, 9], presets: Settings.defaultPresets(), selectedPreset: 3 }
        Settings.setColor(state, d.mode, [1, 2, 3])
        compare(state.rgb, [1, 2, 3])
        compare(state.fields, d.fields)
        compare(state.presets[3], d.preset)
        compare(state.presets[2], [255, 180, 0])
    }

    function test_brightness() {
        compare(Settings.brightnessValue(0), 45)
        compare(Settings.brightnessValue(1), 75)
        compare(Settings.brightnessValue(7), 255)
    }

    function current() {
        return { skinNo: 1, soundRow: -1, animationRow: -1, languageRow: -1, isCustomBackground: false,
                 customBackground: "", sizeChoice: 0, presets: Settings.defaultPresets(), selectedPreset: 0,
                 brightness: 7, url: "http://x" }
    }

    function test_storedTextsAreConvertedAndRoundTrip() {
        var stored = ["1", "2", "1", "0", "3", "true", "file:/tmp/b.png", "1"]
        for (var i = 0; i < 21; ++i)
            stored.push(String(i * 10))
        stored.push("4", "0", "https://maker.example")
        var v = Settings.parseConfig(stored, current())
        compare(v.skinNo, 2)
        compare(v.soundRow, 1)
        compare(v.animationRow, 0)
        compare(v.languageRow, 3)
        compare(v.isCustomBackground, true)
        compare(v.customBackground, "file:/tmp/b.png")
        compare(v.sizeChoice, 1)
        compare(v.presets[6], [180, 190, 200])
        compare(v.selectedPreset, 4)
        compare(v.brightness, 0)
        compare(v.url, "https://maker.example")
        compare(Settings.buildConfig(v).map(String), stored)
    }

    function test_startLookKnowsTheStoredSoundChoice_data() {
        return [
            { tag: "on", sound: "0", soundOn: true },
            { tag: "off", sound: "1", soundOn: false },
            { tag: "damaged", sound: "x", soundOn: undefined },
            { tag: "out of range", sound: "2", soundOn: undefined }
        ]
    }
    function test_startLookKnowsTheStoredSoundChoice(d) {
        compare(Settings.startLook(["1", "2", d.sound], 1, 10).soundOn, d.soundOn)
        compare(Settings.startLook([], 1, 10).soundOn, undefined)
    }

    function test_shortOrDamagedListKeepsCurrentValues() {
        var v = Settings.parseConfig(["1", "0", "x", "7", "-1", "maybe"], current())
        compare(v.skinNo, 1)
        compare(v.soundRow, -1)
        compare(v.animationRow, -1)
        compare(v.languageRow, -1)
        compare(v.isCustomBackground, false)
        compare(v.customBackground, "")
        compare(v.presets, Settings.defaultPresets())
        compare(v.brightness, 7)
        compare(v.url, "http://x")
        compare(Settings.buildConfig(v).length, Settings.CONFIG_LENGTH)
    }

    function test_languageRowsFollowTheNameOrder() {
        var rows = Settings.languageRows({ "ENGLISH": "031000", "CHINESE (Trad)": "025208", "WELSH": "127000" })
        compare(rows.length, 3)
        compare(rows[0].textX, "繁體中文", "a shipped language is named in itself")
        compare(rows[0].code, "025208")
        compare(rows[1].code, "031000")
        compare(rows[2].textX, "WELSH", "another keeps the list's name")
        compare(Settings.languageRows(undefined).length, 0)
    }

    // The stored "file:" form holds a plain path; the picture address escapes what URLs would read.
    function test_backgroundAddressKeepsThePath_data() {
        return [
            { tag: "hash and percent", stored: "file:/home/u/dir #1 50%/bg.png",
              url: "file:///home/u/dir%20%231%2050%25/bg.png", path: "/home/u/dir #1 50%/bg.png" },
            { tag: "question mark", stored: "file:/p/a?b.png", url: "file:///p/a%3Fb.png", path: "/p/a?b.png" },
            { tag: "relative", stored: "file:img/x.png", url: "file:img/x.png" },
            { tag: "none", stored: "", url: "" }
        ]
    }
    function test_backgroundAddressKeepsThePath(d) {
        var url = Settings.backgroundUrl(d.stored)
        compare(url, d.url)
        if (d.path !== undefined)
            compare(decodeURIComponent(String(Qt.url(url)).slice(7)), d.path)
    }
}
