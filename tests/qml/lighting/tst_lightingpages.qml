// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/Q5"
import "qrc:/modules/qml/basic/SkinPictures.js" as SkinPictures
import "../support"

Item {
    id: root
    width: 1000
    height: 900

    // Look values and pictures the pages read from the main window.
    property int globalSetting_size: 11
    property color globalSetting_color: "#FF00FFFF"
    property color globalSetting_color_enable: "#FFAAAAAA"
    property color globalSetting_color_disable: "#80FFFFFF"
    property string globalSetting_fontFamily: "Arial"
    property int animation_speed: 10
    property int skin_No: 1
    property var globalSetting_stringList: ["Arial", "OPTIONS"]
    readonly property var skin: SkinPictures.inFolder("")

    property var protects: []
    function setProtectUI(interval) { var l = protects.slice(); l.push(interval); protects = l }

    QtObject {
        id: _KeyCodeString
        property var matrices: ({ 41: 0, 4: 1, 5: 2 })
        function keycodeTomatrix(code) { return matrices[code] }
    }

    // The bridge as the pages see it: stores like the profile file and records what is sent.
    property var ui_View: ViewDouble {
        property var ledType: ["2", "40", "0", "1", "3", "161", "66"]
        property var colors: []
        property var pictures: ({})
        property var defaults: ({
            "color/ledType": ["5", "63", "3", "0", "2", "34", "13"],
            "color/color": [10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210]
        })
        property var ledCalls: []
        property var colorCalls: []
        property var pictureCalls: []
        function _reset() { ledCalls = []; colorCalls = []; pictureCalls = []; root.protects = [] } // the test's own, not the view's
        function ui_88H_GetLEDType() { return ledType }
        function ui_B0H_GetColor() { return colors }
        function ui_92H_GetUserPicture(i) {
            if (pictures[i] !== undefined)
                return pictures[i]
            var z = []
            for (var k = 0; k < 512; k++)
                z.push(0)
            return z
        }
        function ui_08H_SetLEDType(t, b, s, d, c, bl0, bl1) {
            ledType = [t, b, s, d, c, bl0, bl1]
            var l = ledCalls.slice(); l.push(ledType); ledCalls = l
        }
        function ui_30H_SetColor(list) {
            colors = list.slice()
            var l = colorCalls.slice(); l.push(list.slice()); colorCalls = l
        }
        function ui_12H_SetUserPicture(i, option, list) {
            var p = pictures; p[i] = list.slice(); pictures = p
            var l = pictureCalls.slice(); l.push({ index: i, option: option, list: list.slice() }); pictureCalls = l
        }
        function loadDefaultProfile(key) { return defaults[key] }
    }

    // Five keys: x, y, keyType, name, matrix, factory code.
    readonly property var keys: [
        [0, 0, 1, "ESC", 0, 41],
        [32, 0, 1, "A", 1, 4],
        [64, 0, 1, "B", 2, 5],
        [0, 32, 6, "SHIFT", 3, 225],
        [96, 32, 1, "C", 4, 6]
    ]
    function hwDef() {
        var l = [keys.length, 128]
        for (var i = 0; i < keys.length; ++i)
            l = l.concat(keys[i])
        return l
    }

    Page_Color { id: colorPage }
    Page_BackLighting { id: backPage; y: 450 }

    TestCase {
        name: "LightingPages"
        when: windowShown

        function initTestCase() {
            colorPage.initUI(true, root.hwDef())
            backPage.initUI()
        }

        function init() {
            ui_View.ledType = ["2", "40", "0", "1", "3", "161", "66"]
            ui_View.colors = []
            ui_View.pictures = {}
            colorPage.initUI()
            ui_View._reset()
        }

        // No preview keeps ticking into the next case.
        function cleanup() {
            colorPage.playEffect(false)
        }

        function field(name) {
            return findChild(colorPage, name)
        }

        function test_keyboardBuilt() {
            var model = colorPage.keyboard
            compare(model.keyItems.length, 5)
            compare(model.getKey(3).name, "SHIFT")
            compare(model.getKey(3).width, 70)
            compare(model.getKey(100).matrix, -1)          // placeholder
            compare(model.matrixItems.length, 128)
            compare(model.sortX[0], 15 * 256 + 0)
            compare(model.sortY[4], 47 * 256 + 4)
        }

        // A page hidden a while lets its preview's drawing go; shown again, the preview is drawn at
        // its size again.
        function test_hiddenPreviewIsReleased() {
            var model = colorPage.keyboard
            var layer = findChild(model, "keyPreview")
            var width = layer.width
            verify(width > 0)
            model.previewReleaseDelay = 50
            colorPage.visible = false
            tryCompare(layer, "width", 0)
            colorPage.visible = true
            compare(layer.width, width)
            model.previewReleaseDelay = 10000
        }

        function test_readBack() {
            compare(colorPage.category, 1)
            compare(colorPage.effectIndex, 2)
            compare(colorPage.effectCode, 0x02)
            compare(colorPage.brightnessLevel, 4)          // stored 40
            compare(colorPage.speedPosition, 1)            // stored 0
            compare(colorPage.directionIndex, 2)
            compare(colorPage.colorSelection, 3)
            ui_View.ledType = [0x35, 200, 6, 0, 7, 0, 0]
            colorPage.initUI()
            compare(colorPage.effectCode, 0x35)
            compare(colorPage.brightnessLevel, 4)          // above 63: unchanged
            compare(colorPage.speedPosition, 2)
            compare(colorPage.colorSelection, 7)
            ui_View.ledType = [0x50, 9, 1, 0, 0, 0, 0]
            colorPage.initUI()
            compare(colorPage.category, -1)
            compare(colorPage.effectCode, -1)
        }

        function test_emptyListsLeaveThePage() {
            colorPage.palette = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21]
            ui_View.ledType = []
            ui_View.colors = []
            colorPage.initUI()
            compare(colorPage.palette[20], 21)
            compare(colorPage.effectCode, 0x02)
        }

        function test_applySendsTheControls_data() {
            return [
                { tag: "level 7, position 7", level: 7, position: 7, sent: [63, 1] },
                { tag: "level 4, position 4", level: 4, position: 4, sent: [36, 4] },
                { tag: "level 1, position 1", level: 1, position: 1, sent: [9, 7] }
            ]
        }
        function test_applySendsTheControls(d) {
            colorPage.brightnessLevel = d.level
            colorPage.speedPosition = d.position
            colorPage.pageApply()
            compare(ui_View.ledCalls.length, 1)
            compare(ui_View.ledCalls[0], [0x02, d.sent[0], d.sent[1], 1, 3, 161, 66])
            compare(root.protects, [1600, 100])
            compare(ui_View.colorCalls.length, 1)
        }

        function test_fastestSpeedRunsTheShortestTimer() {
            colorPage.speedPosition = 7
            colorPage.playEffect(true)
            compare(colorPage.preview.interval, 10)
            verify(colorPage.preview.running)
            colorPage.playEffect(false)
            verify(!colorPage.preview.running)
        }

        function test_applyUserDefine3() {
            colorPage.chooseCategory(0, 2)
            compare(colorPage.effectCode, 0x35)
            colorPage.pageApply()
            compare(ui_View.pictureCalls.length, 5)
            for (var i = 0; i < 5; i++) {
                compare(ui_View.pictureCalls[i].index, i)
                compare(ui_View.pictureCalls[i].option, i === 2 ? 0 : 255)
                compare(ui_View.pictureCalls[i].list.length, 512)
            }
            compare(ui_View.ledCalls[0][0], 0x35)
        }

        function test_paintingModes_data() {
            return [
                { tag: "loop", selection: 7, mode: 0x17 },
                { tag: "entry 2", selection: 2, mode: 0x10 }
            ]
        }
        function test_paintingModes(d) {
            colorPage.chooseCategory(0, 0)
            colorPage.playEffect(true)
            colorPage.selectColor(d.selection)
            var model = colorPage.keyboard
            verify(model.paintEnabled)
            // drag from inside key A (matrix 1) to inside key B (matrix 2) in the model
            var ox = model.keyOffsetX, oy = model.keyOffsetY
            mousePress(model, ox + 40, oy + 10)
            mouseMove(model, ox + 70, oy + 20)
            verify(model.getKey(2).isTouched)
            mouseRelease(model, ox + 70, oy + 20)
            verify(model.getKey(1).isSelected && model.getKey(2).isSelected && !model.getKey(0).isSelected)
            var pic = colorPage.pictures[0]
            var rgb = colorPage.currentColor
            compare(pic.slice(4, 8), [d.mode, rgb[0], rgb[1], rgb[2]])
            compare(pic.slice(8, 12), [d.mode, rgb[0], rgb[1], rgb[2]])
            compare(pic.slice(0, 4), [0, 0, 0, 0])
            compare(pic.slice(12, 16), [0, 0, 0, 0])
            // the preview shows the painted picture at once
            // (stored brightness 40 is level 4: alpha 165)
            compare(Qt.colorEqual(model.painter.keyColor(1),
                                  Qt.rgba(rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, 165 / 255)), true)
            // the next drag clears the selection
            mousePress(model, ox + 100, oy + 40)
            verify(!model.getKey(1).isSelected)
            mouseRelease(model, ox + 100, oy + 40)
            verify(model.getKey(4).isSelected)
            colorPage.playEffect(false)
        }

        function test_anotherEffectClearsThePaintedFrames() {
            colorPage.chooseCategory(0, 0)
            var model = colorPage.keyboard
            var ox = model.keyOffsetX, oy = model.keyOffsetY
            mousePress(model, ox + 40, oy + 10)
            mouseRelease(model, ox + 70, oy + 20)
            verify(model.getKey(1).isSelected)
            findChild(colorPage, "paintHint").visible || fail("the painting hint shows while painting")
            colorPage.chooseCategory(1, 0)
            verify(!model.getKey(1).isSelected && !model.getKey(2).isSelected)
            verify(!findChild(colorPage, "paintHint").visible)
        }

        // A key shows its frame exactly while a drag touches it or after the drag chose it, in the
        // skin shown.
        function test_paintedKeysShowTheirFrames() {
            colorPage.chooseCategory(0, 0)
            var model = colorPage.keyboard
            var ox = model.keyOffsetX, oy = model.keyOffsetY
            function framed() {
                return model.keyItems.map(function (k) { return model.painter.keyFramed(k.keyNumber) })
            }
            mousePress(model, ox + 40, oy + 10)
            mouseMove(model, ox + 70, oy + 20)
            compare(framed(), [false, true, true, false, false])
            mouseRelease(model, ox + 70, oy + 20)
            compare(framed(), [false, true, true, false, false])
            verify(String(model.painter.framePictures[1]).indexOf("skin1/model_kb/k1-1.png") >= 0)
            root.skin_No = 2
            verify(String(model.painter.framePictures[1]).indexOf("skin2/model_kb/k1-1.png") >= 0)
            root.skin_No = 1
            colorPage.chooseCategory(1, 0)
            compare(framed(), [false, false, false, false, false])
        }

        function test_paintingOnlyInPaintingEffects() {
            verify(!colorPage.keyboard.paintEnabled)
            colorPage.paint([1])
            compare(colorPage.pictures[0][4], 0)
        }

        function test_fieldsWithLoopChangeNoEntry() {
            var before = colorPage.palette.slice()
            colorPage.selectColor(7)
            field("rField").text = "12"
            field("gField").text = "34"
            field("bField").text = "56"
            field("bField").editingFinished()
            compare(colorPage.palette, before)
            colorPage.colorBarClicked(0.25)
            compare(colorPage.palette, before)
            colorPage.selectColor(1)
            field("rField").text = "12"
            field("rField").editingFinished()
            compare(colorPage.palette.slice(3, 6), [12, before[4], before[5]])
        }

        // Another profile's file read into the page: the fields show its colour, whatever the
        // colour selection was before and is now, also with a field still focused.
        function test_fieldsShowTheProfileReadIn_data() {
            return [
                { tag: "same entry", before: "3", after: "3", entry: 3 },
                { tag: "loop to entry", before: "7", after: "2", entry: 2 },
                { tag: "entry to loop", before: "4", after: "7", entry: 4 },
                { tag: "focused field", before: "1", after: "1", entry: 1, focus: true }
            ]
        }
        function test_fieldsShowTheProfileReadIn(d) {
            var first = [], second = []
            for (var i = 0; i < 21; i++) {
                first.push(10 + i)
                second.push(200 + i)
            }
            ui_View.ledType = ["0", "63", "3", "0", d.before, "0", "0"]
            ui_View.colors = first
            colorPage.initUI()
            if (d.focus)
                mouseClick(field("rField"))
            ui_View.ledType = ["0", "63", "3", "0", d.after, "0", "0"]
            ui_View.colors = second
            colorPage.initUI()
            var shown = second.slice(3 * d.entry, 3 * d.entry + 3)
            compare(colorPage.fieldColor, shown)
            tryCompare(field("rField"), "text", String(shown[0]))
            compare(field("gField").text, String(shown[1]))
            compare(field("bField").text, String(shown[2]))
        }

        function test_typedValueIsTakenWhenTheUserClicksElsewhere() {
            colorPage.chooseCategory(1, 0)
            colorPage.selectColor(5)
            var r = field("rField")
            mouseClick(r)
            verify(r.activeFocus)
            keyClick(Qt.Key_End)
            for (var i = 0; i < 3; i++)
                keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_4)
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_Tab)
            verify(field("gField").activeFocus)
            compare(colorPage.palette[15], 42)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_7)
            mouseClick(colorPage, 700, 190)              // on the page, away from every control
            verify(!field("gField").activeFocus)
            compare(colorPage.palette[16], 7)
            keyClick(Qt.Key_9)                           // no field listens any more
            compare(colorPage.palette[16], 7)
        }

        function test_clearedFieldShowsTheEntryAgain() {
            colorPage.chooseCategory(1, 0)
            colorPage.selectColor(2)
            var before = colorPage.palette.slice()
            var g = field("gField")
            mouseClick(g)
            keyClick(Qt.Key_End)
            for (var i = 0; i < 3; i++)
                keyClick(Qt.Key_Backspace)
            compare(g.text, "")
            mouseClick(colorPage, 700, 190)
            verify(!g.activeFocus)
            tryCompare(g, "text", String(before[7]))
            compare(colorPage.palette, before)
        }

        function test_colourBarSetsTheEntry() {
            colorPage.selectColor(4)
            colorPage.colorBarClicked(0.125)
            compare(colorPage.palette.slice(12, 15), [255, 0, 0])
            compare(colorPage.fieldColor, [255, 0, 0])
            colorPage.colorBarClicked(1)
            compare(colorPage.palette.slice(12, 15), [0, 0, 0])
        }

        function test_resetThenApply() {
            colorPage.chooseCategory(0, 0)
            colorPage.paint([1, 2])
            colorPage.pageReset()
            compare(root.protects, [800])
            compare(ui_View.ledCalls.length + ui_View.colorCalls.length + ui_View.pictureCalls.length, 0)
            // factory list: RIPPLE, 63, speed 3, right, colour 2
            compare(colorPage.effectCode, 0x05)
            compare(colorPage.brightnessLevel, 7)
            compare(colorPage.speedPosition, 5)
            compare(colorPage.directionIndex, 1)
            compare(colorPage.colorSelection, 2)
            compare(colorPage.palette[0], 10)
            colorPage.chooseCategory(0, 3)
            colorPage.pageApply()
            var zeros = []
            for (var k = 0; k < 512; k++)
                zeros.push(0)
            compare(ui_View.pictureCalls.length, 5)
            for (var i = 0; i < 5; i++) {
                compare(ui_View.pictureCalls[i].list, zeros)
                compare(ui_View.pictureCalls[i].option, i === 3 ? 0 : 255)
            }
        }

        function test_availability() {
            colorPage.chooseCategory(1, 4)
            verify(!colorPage.paletteEnabled)
            verify(colorPage.brightnessEnabled)
            verify(!colorPage.directionEnabled)
            colorPage.chooseCategory(1, 6)
            verify(colorPage.directionEnabled)
            colorPage.chooseCategory(0, 1)
            verify(!colorPage.directionVisible)
            verify(colorPage.paletteEnabled)
            colorPage.chooseCategory(1, -1)
            verify(!colorPage.brightnessEnabled)
            verify(!findChild(colorPage, "applyButton").enabled)
            verify(!findChild(colorPage, "resetButton").enabled)
        }

        function test_categoryChoiceClearsTheEffect() {
            colorPage.chooseCategory(1, 5)
            var list = findChild(colorPage, "categoryList")
            list.listElementClicked(0)
            compare(colorPage.category, 0)
            compare(colorPage.effectIndex, -1)
            compare(findChild(colorPage, "effectList").getCurIndex(), -1)
            compare(findChild(colorPage, "pictureList").getCurIndex(), -1)
        }

        function test_globalApplyWithoutEffectSendsNoLedType() {
            colorPage.chooseCategory(0, -1)
            colorPage.pageApply()
            backPage.pageApply()
            compare(ui_View.colorCalls.length, 1)
            compare(ui_View.pictureCalls.length, 5)
            for (var i = 0; i < 5; i++)
                compare(ui_View.pictureCalls[i].option, 255)
            // only the backlight page's list went out, with the stored first five values
            compare(ui_View.ledCalls.length, 1)
            compare(ui_View.ledCalls[0].slice(0, 5), [2, 40, 0, 1, 3])
        }

        // ROTATION, reached from the keyboard's lighting key, shows by name and applies.
        function test_storedRotationShowsAndApplies() {
            ui_View.ledType = ["12", "63", "3", "0", "1", "0", "0"]
            colorPage.initUI()
            var list = findChild(colorPage, "effectList")
            compare(list.getCurIndex(), 12)
            compare(list.mdItems.get(12).textX, "ROTATION")
            verify(findChild(colorPage, "applyButton").enabled)
            colorPage.speedPosition = 7
            colorPage.pageApply()
            compare(ui_View.ledCalls, [[0x0C, 63, 1, 0, 1, 0, 0]])
        }

        function test_keyPressesReachThePreview() {
            colorPage.chooseCategory(1, 3)                 // INDUCTION DARKEN
            colorPage.playEffect(true)
            var painter = colorPage.keyboard.painter
            compare(painter.keyColor(1).a, 0)
            colorPage.keyEvent(false, 4)
            compare(painter.keyColor(1).a, 0)
            colorPage.keyEvent(true, 99)                   // no matrix position: ignored
            colorPage.keyEvent(true, 4)
            compare(Math.round(painter.keyColor(1).a * 255), 165)
            colorPage.chooseCategory(1, 2)                 // WAVE ignores presses
            colorPage.playEffect(true)
            colorPage.keyEvent(true, 5)
            compare(painter.keyColor(2).a, 0)
            colorPage.playEffect(false)
        }

        function test_backlightRoundTrip() {
            ui_View.ledType = [1, 2, 3, 4, 5, 0xA2, 0x65]
            backPage.initUI()
            compare([backPage.effect, backPage.brightnessLevel, backPage.speedPosition,
                     backPage.colorSelection, backPage.directionIndex], [2, 5, 3, 4, 2])
            verify(backPage.colorEnabled && backPage.directionEnabled)
            backPage.effect = 0
            backPage.brightnessLevel = 7
            backPage.pageApply()
            compare(ui_View.ledCalls[0], [1, 2, 3, 4, 5, 0xE0, 0x65])
            backPage.effect = 2
            backPage.brightnessLevel = 5
            backPage.pageApply()
            compare(ui_View.ledCalls[1], [1, 2, 3, 4, 5, 0xA2, 0x65])
            backPage.pageReset()                           // factory 34, 13: effect 2, level 1
            compare([backPage.effect, backPage.brightnessLevel, backPage.speedPosition,
                     backPage.colorSelection, backPage.directionIndex], [2, 1, 3, 1, 1])
            compare(ui_View.ledCalls.length, 2)
            backPage.effect = 3
            verify(!backPage.colorEnabled && !backPage.directionEnabled)
        }

        // The controls follow the page after the user has moved them (a click must not cut them
        // off from later reads of the profile or the factory values).
        function test_controlsFollowThePageAfterAClick_data() {
            return [
                { tag: "effects", page: colorPage, effect: function () { colorPage.chooseCategory(1, 6) },
                  shown: [7, 5, 1] },
                { tag: "backlight", page: backPage, effect: function () { backPage.effect = 2 },
                  shown: [1, 3, 1] }
            ]
        }
        function test_controlsFollowThePageAfterAClick(d) {
            d.effect()
            var brightness = findChild(d.page, "brightnessSlider")
            var speed = findChild(d.page, "speedSlider")
            var wheel = findChild(d.page, "directionWheel")
            mouseClick(brightness, 45, 11)
            mouseClick(speed, 45, 11)
            mouseClick(wheel, 10, 30)
            compare([d.page.brightnessLevel, d.page.speedPosition, d.page.directionIndex],
                    [brightness.currentIndex, speed.currentIndex, 2])
            verify(brightness.currentIndex !== d.shown[0])
            d.page.pageReset()
            compare([d.page.brightnessLevel, d.page.speedPosition, d.page.directionIndex], d.shown)
            compare([brightness.currentIndex, speed.currentIndex, wheel.currentIndex], d.shown)
        }

        function test_backlightWithoutStoredList() {
            ui_View.ledType = []
            backPage.pageApply()
            compare(ui_View.ledCalls.length, 0)
        }

        function test_backlightPalette() {
            ui_View.colors = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21]
            backPage.syncColor()
            compare(backPage.palette[20], 21)
            ui_View.colors = []
            backPage.syncColor()
            compare(backPage.palette[20], 21)
        }

        function test_translate() {
            root.globalSetting_stringList = ["Arial", "OPTIONS", "BOUCLE", "", "", "", "PEINTURE"]
            colorPage.translateStrings()
            compare(findChild(colorPage, "categoryList").mdItems.get(0).textX, "PEINTURE")
            compare(findChild(colorPage, "categoryList").mdItems.get(1).textX, "EFFECTS")
            root.globalSetting_stringList = ["Arial", "OPTIONS"]
            colorPage.translateStrings()
        }
    }
}
