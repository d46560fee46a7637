// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/Q5"
import "qrc:/modules/qml/basic/LookDefaults.js" as LookDefaults
import "qrc:/modules/qml/basic/SkinPictures.js" as SkinPictures
import "../support"

// Stands in for the main window: the page calls setSkin(), translateStrings(code), sets
// sourceCustomBackground and closes the panel through the top bar.
Item {
    id: mainIten
    width: 400
    height: 450

    property int globalSetting_size: 11
    property color globalSetting_color: "#FF00FFFF"
    property color globalSetting_color_enable: "#FFAAAAAA"
    property color globalSetting_color_disable: "#80FFFFFF"
    property string globalSetting_fontFamily: "Arial"
    property int animation_speed: 10
    property var globalSetting_stringList: LookDefaults.builtInStrings()
    property url sourceCustomBackground: ""
    readonly property var skin: SkinPictures.inFolder("")

    property int skinCalls: 0
    property var translatedCodes: []
    function setSkin() { skinCalls++ }
    function translateStrings(code) {
        var l = translatedCodes.slice(); l.push(code); translatedCodes = l
        page.translateStrings()
    }

    Item {
        id: menuUp
        property bool isGlobalSettingSelect: true
    }

    function storedList() {
        var l = ["1", "2", "1", "1", "1", "true", "file:/pics/b.png", "1"]
        var presets = ["0", "255", "255", "255", "200", "150", "255", "180", "0", "200", "200", "100",
                       "200", "170", "255", "255", "180", "180", "160", "190", "160"]
        return l.concat(presets, ["3", "0", "https://maker.example/q5"])
    }

    function germanTable() {
        var t = ["DejaVu Sans"]
        for (var k = 1; k <= 114; ++k)
            t.push("DE " + k)
        return t
    }

    property var ui_View: ViewDouble {
        property var stored: []
        property var factory: []
        property var saved: null
        property bool skinShow: true
        property string pickPath: ""
        property var tables: ({ "031000": ["Arial"].concat(LookDefaults.builtInStrings().slice(1)),
                                "049000": mainIten.germanTable(),
                                "059000": ["Noto Sans", "OPZ"] })
        function loadApConfig() { return stored.slice() }
        function saveApConfig(list) { saved = list; _record("save") }
        function resetApconfig() { stored = factory.slice(); _record("reset") }
        function getIsSkinShow() { return skinShow }
        signal customFilePicked(string path)
        function getCustomFilePath() { _record("pick"); Qt.callLater(customFilePicked, pickPath) }
        function chkLanguages() { return { "ENGLISH": "031000", "GERMAN": "049000", "JAPANESE": "059000" } }
        function getGlobalStrings(code) { _record("strings " + code); return tables[code] ? tables[code] : [""] }
        function setEnableAudio(on) { _record("audio " + on) }
        function playMedia_Index(i) { _record("play " + i) }
        function clearAllMedia() { _record("clear") }
    }

    GlobalOptions { id: options }
    Page_Globalsetting { id: page; options: options }

    TestCase {
        name: "GlobalSettingPage"
        when: windowShown

        function init() {
            ui_View.stored = mainIten.storedList()
            ui_View.factory = mainIten.storedList()
            ui_View.saved = null
            ui_View.skinShow = true
            ui_View.pickPath = ""
            menuUp.isGlobalSettingSelect = true
            options.initUI()
            ui_View.calls = []
            mainIten.translatedCodes = []
        }

        function compareColor(c, r, g, b, a) {
            fuzzyCompare(c.r, r / 255, 0.002)
            fuzzyCompare(c.g, g / 255, 0.002)
            fuzzyCompare(c.b, b / 255, 0.002)
            fuzzyCompare(c.a, a / 255, 0.002)
        }

        function test_storedOptionsAreRead() {
            mainIten.skinCalls = 0
            options.initUI()
            compare(options.skin_No, 2)
            compare(page.skinList.getCurIndex(), 1)
            verify(mainIten.skinCalls > 0)
            verify(ui_View.calls.indexOf("audio false") >= 0)
            compare(page.soundList.getCurIndex(), 1)
            compare(options._AnimationSpeed, 10)
            compare(page.languageModel.count, 3)
            compare(page.languageList.getCurIndex(), 1)
            compare(mainIten.translatedCodes, ["049000"])
            compare(options._StringList[26], "DE 26")
            compare(options._FontFamily, "DejaVu Sans")
            compare(options.isCustomBackground, true)
            compare(options.customBackground, "file:/pics/b.png")
            verify(String(mainIten.sourceCustomBackground).endsWith("/pics/b.png"))
            compare(options._Size, 14)
            verify(page.largerSize.isSelect && !page.normalSize.isSelect)
            compare(options.selectedPreset, 3)
            compare(options.fields, [200, 200, 100])
            compareColor(options._Color, 200, 200, 100, 45)
            compare(page.brightnessSlider.getCurIndex(), 0)
            compare(options._Url, "https://maker.example/q5")
        }

        function test_translateRelabelsTheRows() {
            compare(page.skinList.mdItems.get(0).textX, "DE 39")
            compare(page.soundList.mdItems.get(1).textX, "DE 32")
            compare(page.animationList.mdItems.get(0).textX, "DE 31")
        }

        function test_applyAfterChoosingNothingStoresTheLoadedValues() {
            var stored = ui_View.stored.slice()
            stored[0] = "0"
            ui_View.stored = stored
            options.initUI()
            mouseClick(page.applyButton)
            verify(ui_View.saved !== null)
            compare(ui_View.saved.length, 32)
            compare(ui_View.saved[0], 1)
            compare(ui_View.saved.slice(1).map(String), mainIten.storedList().slice(1))
            compare(menuUp.isGlobalSettingSelect, false)
        }

        // While the choices shown differ from the stored ones the panel says that only APPLY keeps
        // them; choosing back, APPLY or RESET ends that. Closing keeps them for the run either way.
        function test_unstoredChoicesAreNamed_data() {
            return [
                { tag: "nothing chosen", choose: [], end: "", note: false },
                { tag: "chosen", choose: [0], end: "", note: true },
                { tag: "chosen and chosen back", choose: [0, 1], end: "", note: false },
                { tag: "applied", choose: [0], end: "apply", note: false },
                { tag: "reset", choose: [0], end: "reset", note: false },
                { tag: "closed", choose: [0], end: "close", note: true }
            ]
        }
        function test_unstoredChoicesAreNamed(data) {
            var note = findChild(page, "unstoredNote")
            verify(!note.visible)
            for (var i = 0; i < data.choose.length; ++i) {
                page.animationList.setCurIndex(data.choose[i])
                page.animationList.listElementClicked(data.choose[i])
            }
            if (data.end === "apply")
                mouseClick(page.applyButton)
            else if (data.end === "reset")
                mouseClick(page.resetButton)
            else if (data.end === "close")
                page.closePanel()
            compare(note.visible, data.note)
            if (data.note) {
                compare(note.text, "NOT STORED YET: APPLY KEEPS THESE CHOICES")
                compare(options._AnimationSpeed, 800, "the choice holds")
            }
        }

        function test_brightness_data() {
            return [ { tag: "0", step: 0, alpha: 45 }, { tag: "1", step: 1, alpha: 75 }, { tag: "7", step: 7, alpha: 255 } ]
        }
        function test_brightness(d) {
            page.brightnessSlider.sliderClicked(d.step)
            compareColor(options._Color, 200, 200, 100, d.alpha)
        }

        function test_colourStrip() {
            page.brightnessSlider.sliderClicked(7)
            mousePress(page.colorStrip, 0, 7)
            mouseRelease(page.colorStrip, 0, 7)
            compareColor(options._Color, 0, 0, 0, 255)
            compare(options.fields, [0, 0, 0])
            compare(options.presets[3], [0, 0, 0])
            page.pressStrip(0.25 * (page.colorStrip.width - 1))
            compare(options.fields, [255, 255, 0])
            compare(options.presets[3], [255, 255, 0])
            compareColor(options._Color, 255, 255, 0, 255)
        }

        function test_typedRedChangesTheSelectedPreset() {
            mouseClick(page.swatches.itemAt(3))
            compare(options.selectedPreset, 3)
            var red = page.rgbInputs.itemAt(0).input
            mouseClick(red)
            red.selectAll()
            keyClick("1")
            keyClick("0")
            keyClick(Qt.Key_Return)
            compare(options.presets[3], [10, 200, 100])
            compare(options.presets[2], [255, 180, 0])
            compare(options.fields, [10, 200, 100])
            compareColor(options._Color, 10, 200, 100, 45)
        }

        function test_presetLeavesOtherPresetsAlone() {
            mouseClick(page.swatches.itemAt(5))
            compare(options.fields, [255, 180, 180])
            compare(options.presets[3], [200, 200, 100])
            compareColor(options._Color, 255, 180, 180, 45)
        }

        function test_applyTakesATypedFieldFirst() {
            var green = page.rgbInputs.itemAt(1).input
            mouseClick(green)
            green.selectAll()
            keyClick("7")
            mouseClick(page.applyButton)
            compare(ui_View.saved[8 + 3 * 3 + 1], 7)
        }

        function test_skinSelectorHiddenWithOneSkin() {
            ui_View.skinShow = false
            options.initUI()
            compare(page.skinList.visible, false)
            compare(options.skin_No, 2)
            ui_View.skinShow = true
            options.initUI()
            compare(page.skinList.visible, true)
        }

        function test_missingLanguageRowKeepsTheTable() {
            var stored = ui_View.stored.slice()
            stored[4] = "7"
            ui_View.stored = stored
            options.initUI()
            compare(options._StringList[26], "DE 26")
            compare(mainIten.translatedCodes, [])
        }

        function test_shortLanguageTableFallsBackToBuiltInTexts() {
            options.loadLanguage(2)
            compare(options._FontFamily, "Noto Sans")
            compare(options._StringList.length, LookDefaults.STRING_COUNT)
            compare(options._StringList[1], "OPZ")
            compare(options._StringList[26], "SKIN")
            compare(options._StringList[114], "ALL SAVE")
        }

        function test_nothingStoredKeepsTheInitialState() {
            ui_View.stored = []
            var speed = options._AnimationSpeed
            options.initUI()
            compare(ui_View.calls, [])
            compare(options._AnimationSpeed, speed)
        }

        function test_backgroundSwitch() {
            mouseClick(page.backgroundSwitch)
            compare(options.isCustomBackground, false)
            compare(String(mainIten.sourceCustomBackground), "")
            compare(page.backgroundSwitch.text, "【 DE 32 】")
            ui_View.calls = []
            ui_View.pickPath = "/home/u/bg.png"
            mouseClick(page.backgroundSwitch)
            compare(ui_View.calls, ["pick"])
            tryCompare(options, "isCustomBackground", true)
            compare(options.customBackground, "file:/home/u/bg.png")
            verify(String(mainIten.sourceCustomBackground).endsWith("/home/u/bg.png"))
            mouseClick(page.backgroundSwitch)
            compare(ui_View.calls, ["pick"])
            compare(options.isCustomBackground, false)
            compare(String(mainIten.sourceCustomBackground), "")
        }

        function test_selectors() {
            page.soundList.listElementClicked(0)
            compare(ui_View.calls, ["audio true", "play 0"])
            page.soundList.listElementClicked(1)
            compare(ui_View.calls.slice(2), ["audio false", "clear"])
            page.animationList.listElementClicked(0)
            compare(options._AnimationSpeed, 800)
            page.skinList.listElementClicked(0)
            compare(options.skin_No, 1)
            page.languageList.listElementClicked(0)
            compare(mainIten.translatedCodes, ["031000"])
            compare(options._StringList[26], "SKIN")
        }

        function test_eachSkinBringsItsTextColour() {
            page.skinList.listElementClicked(1)
            compare(options.selectedPreset, 2, "amber for the amber skin")
            compare(options.rgb, [255, 180, 0])
            page.skinList.listElementClicked(0)
            compare(options.selectedPreset, 0)
            compare(options.rgb, [0, 255, 255])
        }

        function test_sizeChoice() {
            mouseClick(page.normalSize)
            compare(options._Size, 11)
            verify(page.normalSize.isSelect && !page.largerSize.isSelect)
            mouseClick(page.normalSize)
            verify(page.normalSize.isSelect)
            compare(options._Size, 11)
        }

        function test_resetSilencesThenRestoresTheFactoryOptions() {
            var factory = mainIten.storedList()
            factory[2] = "0"
            factory[1] = "1"
            ui_View.factory = factory
            mouseClick(page.resetButton)
            var calls = ui_View.calls.slice(1)
            compare(ui_View.calls[0], "play 4")
            compare(calls.slice(0, 3), ["audio false", "clear", "reset"])
            verify(calls.indexOf("audio true") > 2)
            compare(calls[calls.length - 1], "play 0")
            compare(options.skin_No, 1)
        }
    }
}
