// SPDX-License-Identifier: GPL-3.0-or-later
// The lighting preview: one timer steps the preview rules and hands the changed key colours to the
// keyboard picture's preview layer in one pass per tick.
import QtQuick
import "EffectRules.js" as EffectRules
import "LightingRules.js" as Rules

Item {
    id: controller
    // The keyboard picture whose keys are coloured (Model_Color_Q5).
    property var model: null
    property var engine: null
    readonly property bool running: timer.running
    readonly property int interval: timer.interval
    property int code: EffectRules.STATIC

    // Last colour written to each key, packed, so unchanged keys are not touched.
    property var _written: []
    // The fastest effects tick every 7 to 10 ms, faster than a screen shows frames: the rules
    // still run every tick, but the keys are recoloured at most once per frame period (25 frames a
    // second: smooth for a preview, and the painting is most of the cost).
    property int framePeriod: 40
    property double _lastPush: 0
    // One colour value filled for each changed key (the layer takes a copy), so a frame allocates
    // no colour objects.
    property var _scratch: Qt.rgba(0, 0, 0, 0)

    // Builds the preview state from the model's keys; call after the model is built.
    function setup() {
        timer.stop()
        engine = EffectRules.createState(EffectRules.buildLayout(model ? model.layoutKeys() : []))
        _written = []
    }

    // Inputs: palette (21 numbers), colour selection, brightness level, speed level (1 fastest),
    // direction index and the five pictures. Changes apply from the next tick on.
    function configure(palette, colorSelection, brightness, speedLevel, directionIndex, pictures) {
        if (!engine)
            setup()
        engine.palette = palette
        engine.colorSelection = colorSelection
        engine.brightness = brightness
        engine.speed = speedLevel
        engine.directionIndex = directionIndex
        engine.pictures = pictures
        timer.interval = EffectRules.tickInterval(engine.code, speedLevel)
    }

    // Starts the preview of an effect; any unknown code plays the static preview.
    function play(effectCode) {
        if (!engine)
            setup()
        timer.stop()
        EffectRules.play(engine, effectCode)
        code = engine.code
        push()
        timer.interval = EffectRules.tickInterval(engine.code, engine.speed)
        timer.start()
    }

    // The static preview, painted once and left standing (the page is hidden).
    function showStatic() {
        if (!engine)
            setup()
        timer.stop()
        EffectRules.play(engine, EffectRules.STATIC)
        code = engine.code
        push()
    }

    function stop() {
        timer.stop()
    }

    // Repaints the current frame at once (pictures or palette edited).
    function refresh() {
        if (!engine)
            return
        if (Rules.isPicture(engine.code) || engine.code === EffectRules.STATIC)
            EffectRules.play(engine, engine.code)
        push()
    }

    function pressKey(matrix) {
        if (engine && EffectRules.press(engine, matrix))
            push()
    }

    function step() {
        EffectRules.tick(engine)
        var now = Date.now()
        if (now - _lastPush >= framePeriod - 2)
            push()
    }

    function push() {
        if (!model || !engine)
            return
        _lastPush = Date.now()
        var painter = model.painter
        var r = engine.r, g = engine.g, b = engine.b, a = engine.a
        var written = _written
        var scratch = _scratch
        var n = Math.min(model.keyItems.length, r.length)
        for (var k = 0; k < n; k++) {
            var packed = ((r[k] << 24) | (g[k] << 16) | (b[k] << 8) | a[k]) >>> 0
            if (written[k] === packed)
                continue
            written[k] = packed
            scratch.r = r[k] / 255
            scratch.g = g[k] / 255
            scratch.b = b[k] / 255
            scratch.a = a[k] / 255
            painter.setKeyColor(k, scratch)
        }
    }

    Timer {
        id: timer
        repeat: true
        interval: 600
        onTriggered: controller.step()
    }
}
