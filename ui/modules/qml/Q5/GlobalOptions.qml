// SPDX-License-Identifier: GPL-3.0-or-later
// The global options and the look of the whole UI, as the settings panel chooses them: skin,
// sounds, animations, language, custom background and the look of all texts. The main window
// republishes the look values; the panel's controls (Page_Globalsetting) are made only when it
// first opens, so everything else reads the options here and nothing waits for those controls.
// Every choice takes effect at once, APPLY only stores the options.
import QtQuick
import "../basic/LookDefaults.js" as LookDefaults
import "../basic/UiText.js" as UiText
import "GlobalSettingLogic.js" as Logic
import "../basic/ColorStrip.js" as ColorStrip

QtObject {
    id: options

    // Look values (published by the main window).
    property int _Size: LookDefaults.size
    property color _Color: LookDefaults.color
    property color _ColorEnable: LookDefaults.colorEnable
    property color _ColorDisable: LookDefaults.colorDisable
    property int _AnimationSpeed: LookDefaults.animationSpeed
    property int skin_No: LookDefaults.skinNo
    property bool isCustomBackground: LookDefaults.isCustomBackground
    property string _FontFamily: LookDefaults.fontFamily
    property var _StringList: LookDefaults.builtInStrings()
    property string _Url: LookDefaults.makerUrl

    // Options kept besides the look values; a row is -1 until one is read or chosen.
    property int soundRow: -1
    property int animationRow: -1
    property int languageRow: -1
    // [{ textX, code }] of the installed languages, in the order the stored row counts them.
    property var languageRows: []
    property bool skinShown: true
    property string customBackground: ""
    property int sizeChoice: 0
    property var presets: Logic.defaultPresets()
    property int selectedPreset: 0
    property var rgb: [0, 255, 255]
    property var fields: [255, 255, 255]
    property int brightness: Logic.BRIGHTNESS_STEPS

    // The options as they were last read or stored. Choices take effect at once and a closed panel
    // keeps them for the run, but only APPLY keeps them for the next start: the panel says so while
    // they differ.
    property var storedConfig: null
    readonly property bool unstored: storedConfig !== null
                                     && JSON.stringify(Logic.buildConfig(currentOptions())) !== JSON.stringify(storedConfig)

    // The stored options as given (read at start by the root), else read now.
    function initUI(stored) {
        var list = stored !== undefined ? stored : ui_View.loadApConfig()
        if (list && list.length > 0)
            applyStoredOptions(list)
        skinShown = ui_View.getIsSkinShow() === true
        storedConfig = Logic.buildConfig(currentOptions())
    }

    function uiString(entry) {
        return LookDefaults.uiString(_StringList, entry)
    }

    function currentOptions() {
        return { skinNo: skin_No, soundRow: soundRow, animationRow: animationRow, languageRow: languageRow,
                 isCustomBackground: isCustomBackground, customBackground: customBackground,
                 sizeChoice: sizeChoice, presets: presets, selectedPreset: selectedPreset,
                 brightness: brightness, url: _Url }
    }

    function applyStoredOptions(list) {
        var v = Logic.parseConfig(list, currentOptions())

        skin_No = v.skinNo
        mainIten.setSkin()

        if (v.soundRow === 0 || v.soundRow === 1)
            ui_View.setEnableAudio(v.soundRow === 0)
        soundRow = v.soundRow

        if (v.animationRow === 0 || v.animationRow === 1)
            _AnimationSpeed = Logic.animationTime(v.animationRow)
        animationRow = v.animationRow

        fillLanguages()
        languageRow = v.languageRow
        loadLanguage(v.languageRow)

        isCustomBackground = v.isCustomBackground
        setCustomBackground(v.customBackground)

        setSizeChoice(v.sizeChoice)

        presets = v.presets
        selectedPreset = v.selectedPreset
        if (selectedPreset >= 0 && selectedPreset < Logic.PRESET_COUNT)
            setColor(Logic.MODE_PRESET, presets[selectedPreset])

        brightness = v.brightness
        updateColor()

        _Url = v.url
    }

    function fillLanguages() {
        languageRows = Logic.languageRows(ui_View.chkLanguages())
    }

    // A row that is not among the installed languages keeps the current table.
    function loadLanguage(row) {
        if (row < 0 || row >= languageRows.length)
            return
        languageRow = row
        var code = String(languageRows[row].code)
        _StringList = LookDefaults.completeStrings(ui_View.getGlobalStrings(code))
        mainIten.translateStrings(code)
        _FontFamily = _StringList[UiText.FONT_FAMILY]
    }

    function setCustomBackground(source) {
        customBackground = source
        sourceCustomBackground = Logic.backgroundUrl(source)
    }

    function toggleBackground() {
        if (!isCustomBackground) {
            // The answer comes later, as customFilePicked, once the dialog is closed.
            ui_View.getCustomFilePath()
        } else {
            setCustomBackground("")
            isCustomBackground = false
        }
    }

    function takeCustomFile(path) {
        var chosen = path !== undefined && path !== null && String(path) !== ""
        setCustomBackground(chosen ? "file:" + path : "")
        isCustomBackground = chosen
    }

    property Connections filePicks: Connections {
        target: typeof ui_View === "undefined" ? null : ui_View
        ignoreUnknownSignals: true
        function onCustomFilePicked(path) {
            options.takeCustomFile(path)
        }
    }

    function setSizeChoice(choice) {
        sizeChoice = choice
        _Size = Logic.sizeOfChoice(choice)
    }

    function setColor(mode, color) {
        var state = { rgb: rgb, fields: fields, presets: presets.slice(), selectedPreset: selectedPreset }
        Logic.setColor(state, mode, color)
        rgb = state.rgb
        fields = state.fields
        presets = state.presets
        updateColor()
    }

    function updateColor() {
        _Color = Qt.rgba(rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, Logic.brightnessValue(brightness) / 255)
    }

    function choosePreset(i) {
        selectedPreset = i
        setColor(Logic.MODE_PRESET, presets[i])
    }

    // A press at position 0 … 1 along the colour strip.
    function chooseStripPosition(position) {
        setColor(Logic.MODE_STRIP, ColorStrip.colorAt(position))
    }

    function chooseFields(values) {
        fields = values
        setColor(Logic.MODE_FIELDS, values)
    }

    function chooseBrightness(step) {
        brightness = step
        updateColor()
    }

    // A skin brings its own text colour; the colour can be changed again afterwards.
    function chooseSkin(row) {
        skin_No = row + 1
        mainIten.setSkin()
        choosePreset(Logic.presetOfSkin(skin_No))
    }

    function chooseSound(row) {
        soundRow = row
        switchSound(row === 0)
    }
    function switchSound(on) {
        ui_View.setEnableAudio(on)
        if (on)
            ui_View.playMedia_Index(0)
        else
            ui_View.clearAllMedia()
    }

    function chooseAnimation(row) {
        animationRow = row
        _AnimationSpeed = Logic.animationTime(row)
    }

    function reset() {
        switchSound(false)
        ui_View.resetApconfig()
        initUI()
        ui_View.playMedia_Index(0)
    }

    function store() {
        storedConfig = Logic.buildConfig(currentOptions())
        ui_View.saveApConfig(storedConfig)
    }
}
