// SPDX-License-Identifier: GPL-3.0-or-later
// Global settings page: skin, sounds, animations, language, custom background and the look of
// all texts. The look values live here and the main window republishes them; every choice takes
// effect at once, APPLY only stores the options.
import QtQuick
import "../basic"
import "../basic/LookDefaults.js" as LookDefaults
import "../basic/TextValues.js" as TextValues
import "GlobalSettingLogic.js" as Logic
import "../basic/ColorStrip.js" as ColorStrip

Item {
    id: pageSetting
    width: 340
    height: 420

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

    // Options the page keeps besides the look values.
    property string customBackground: ""
    property int sizeChoice: 0
    property var presets: Logic.defaultPresets()
    property int selectedPreset: 0
    property var rgb: [0, 255, 255]
    property var fields: [255, 255, 255]
    property int brightness: Logic.BRIGHTNESS_STEPS

    // The controls, for tests.
    readonly property alias skinList: skinList
    readonly property alias soundList: soundList
    readonly property alias animationList: animationList
    readonly property alias languageList: languageList
    readonly property alias languageModel: languageModel
    readonly property alias backgroundSwitch: backgroundSwitch
    readonly property alias normalSize: normalSize
    readonly property alias largerSize: largerSize
    readonly property alias swatches: swatches
    readonly property alias colorStrip: colorStrip
    readonly property alias rgbInputs: rgbInputs
    readonly property alias brightnessSlider: brightnessSlider
    readonly property alias resetButton: resetButton
    readonly property alias applyButton: applyButton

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
        var skinShown = ui_View.getIsSkinShow() === true
        skinRow.visible = skinShown
        storedConfig = Logic.buildConfig(currentOptions())
    }

    function focusFirstControl() {
        (skinRow.visible ? skinList : soundList).forceActiveFocus()
    }

    function translateStrings() {
        skinModel.setProperty(0, "textX", uiString(39))
        skinModel.setProperty(1, "textX", uiString(40))
        for (var r = 0; r < 2; ++r) {
            soundModel.setProperty(r, "textX", uiString(31 + r))
            animationModel.setProperty(r, "textX", uiString(31 + r))
        }
    }

    function uiString(entry) {
        return LookDefaults.uiString(_StringList, entry)
    }

    function currentOptions() {
        return { skinNo: skin_No, soundRow: soundList.getCurIndex(), animationRow: animationList.getCurIndex(),
                 languageRow: languageList.getCurIndex(), isCustomBackground: isCustomBackground,
                 customBackground: customBackground, sizeChoice: sizeChoice, presets: presets,
                 selectedPreset: selectedPreset, brightness: brightness, url: _Url }
    }

    function applyStoredOptions(list) {
        var v = Logic.parseConfig(list, currentOptions())

        skin_No = v.skinNo
        skinList.setCurIndex(v.skinNo - 1)
        mainIten.setSkin()

        if (v.soundRow === 0 || v.soundRow === 1)
            ui_View.setEnableAudio(v.soundRow === 0)
        soundList.setCurIndex(v.soundRow)

        if (v.animationRow === 0 || v.animationRow === 1)
            _AnimationSpeed = Logic.animationTime(v.animationRow)
        animationList.setCurIndex(v.animationRow)

        fillLanguages()
        languageList.setCurIndex(v.languageRow)
        loadLanguage(v.languageRow)

        isCustomBackground = v.isCustomBackground
        setCustomBackground(v.customBackground)

        setSizeChoice(v.sizeChoice)

        presets = v.presets
        selectedPreset = v.selectedPreset
        if (selectedPreset >= 0 && selectedPreset < Logic.PRESET_COUNT)
            setColor(Logic.MODE_PRESET, presets[selectedPreset])

        brightness = v.brightness
        brightnessSlider.setCurIndex(v.brightness)
        updateColor()

        _Url = v.url
    }

    function fillLanguages() {
        languageModel.clear()
        var rows = Logic.languageRows(ui_View.chkLanguages())
        for (var i = 0; i < rows.length; ++i)
            languageModel.append(rows[i])
    }

    // A row that is not among the installed languages keeps the current table.
    function loadLanguage(row) {
        if (row < 0 || row >= languageModel.count)
            return
        var code = String(languageModel.get(row).code)
        _StringList = LookDefaults.completeStrings(ui_View.getGlobalStrings(code))
        mainIten.translateStrings(code)
        _FontFamily = _StringList[0]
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

    Connections {
        target: typeof ui_View === "undefined" ? null : ui_View
        ignoreUnknownSignals: true
        function onCustomFilePicked(path) {
            pageSetting.takeCustomFile(path)
        }
    }

    function setSizeChoice(choice) {
        sizeChoice = choice
        _Size = Logic.sizeOfChoice(choice)
        normalSize.isSelect = choice === 0
        largerSize.isSelect = choice === 1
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

    function pressStrip(x) {
        setColor(Logic.MODE_STRIP, ColorStrip.colorAt(Logic.stripPosition(x, colorStrip.width)))
    }

    // The three fields as typed; a field left empty keeps its value.
    function takeFields() {
        var values = []
        // Repeater.itemAt() is typed Item; its delegates are the channel rows with their input.
        for (var c = 0; c < 3; ++c)
            values.push(Logic.clampByte(TextValues.toInt(rgbInputs.itemAt(c).input.text, fields[c]))) // qmllint disable type
        fields = values
        setColor(Logic.MODE_FIELDS, values)
    }

    function leaveFields() {
        for (var c = 0; c < 3; ++c)
            rgbInputs.itemAt(c).input.focus = false // qmllint disable type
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
        if (row === 0) {
            ui_View.setEnableAudio(true)
            ui_View.playMedia_Index(0)
        } else {
            ui_View.setEnableAudio(false)
            ui_View.clearAllMedia()
        }
    }

    function chooseAnimation(row) {
        _AnimationSpeed = Logic.animationTime(row)
    }

    function reset() {
        leaveFields()
        chooseSound(1)
        ui_View.resetApconfig()
        initUI()
        ui_View.playMedia_Index(0)
    }

    function apply() {
        leaveFields()
        storedConfig = Logic.buildConfig(currentOptions())
        ui_View.saveApConfig(storedConfig)
        closePanel()
    }

    function closePanel() {
        menuUp.isGlobalSettingSelect = false
    }

    ListModel {
        id: skinModel
        ListElement { textX: "SKIN 1" }
        ListElement { textX: "SKIN 2" }
    }
    ListModel {
        id: soundModel
        ListElement { textX: "ON" }
        ListElement { textX: "OFF" }
    }
    ListModel {
        id: animationModel
        ListElement { textX: "ON" }
        ListElement { textX: "OFF" }
    }
    ListModel { id: languageModel }

    component OptionLabel: Text {
        textFormat: Text.PlainText
        font.family: pageSetting._FontFamily
        font.pixelSize: pageSetting._Size
        font.bold: true
        color: pageSetting._ColorEnable
    }

    // Decoded when the panel first shows, not at start behind the closed panel.
    BandedImage {
        width: 340
        height: 420
        bottomBand: 0
        source: visible ? sourceSettingPanel : ""
        bands: visible ? sourceSettingPanelBands : ""
    }

    // Above the options, clear of RESET and APPLY.
    TextButton {
        id: aboutButton
        objectName: "aboutButton"
        x: 320 - width
        y: 4
        width: Math.min(110, Math.max(80, labelImplicitWidth + 16))
        height: 22
        text: pageSetting.uiString(165)
        onClicked: if (typeof mainIten.openAbout === "function") mainIten.openAbout()
    }

    Column {
        id: selectors
        x: 25
        y: 30
        // An open list hangs over the rows below it and over the text box.
        z: 1
        spacing: 8
        Item {
            id: skinRow
            width: 290
            height: 23
            z: skinList.z + 4
            OptionLabel { anchors.verticalCenter: parent.verticalCenter; text: pageSetting._StringList[26] }
            DropdownList {
                id: skinList
                x: parent.width - width
                mdItems: skinModel
                onListElementClicked: function(index) { pageSetting.chooseSkin(index) }
            }
        }
        Item {
            width: 290
            height: 23
            z: soundList.z + 3
            OptionLabel { anchors.verticalCenter: parent.verticalCenter; text: pageSetting._StringList[27] }
            DropdownList {
                id: soundList
                x: parent.width - width
                mdItems: soundModel
                onListElementClicked: function(index) { pageSetting.chooseSound(index) }
            }
        }
        Item {
            width: 290
            height: 23
            z: animationList.z + 2
            OptionLabel { anchors.verticalCenter: parent.verticalCenter; text: pageSetting._StringList[28] }
            DropdownList {
                id: animationList
                x: parent.width - width
                mdItems: animationModel
                onListElementClicked: function(index) { pageSetting.chooseAnimation(index) }
            }
        }
        Item {
            width: 290
            height: 23
            z: languageList.z + 1
            OptionLabel { anchors.verticalCenter: parent.verticalCenter; text: pageSetting._StringList[29] }
            DropdownList {
                id: languageList
                x: parent.width - width
                mdItems: languageModel
                onListElementClicked: function(index) { pageSetting.loadLanguage(index) }
            }
        }
        Item {
            width: 290
            height: 23
            OptionLabel { anchors.verticalCenter: parent.verticalCenter; text: pageSetting._StringList[30] }
            Text {
                textFormat: Text.PlainText
                id: backgroundSwitch
                x: parent.width - 151 + 10
                anchors.verticalCenter: parent.verticalCenter
                font.family: pageSetting._FontFamily
                font.pixelSize: pageSetting._Size
                font.bold: true
                color: switchMouse.containsMouse || pageSetting.isCustomBackground ? pageSetting._Color
                                                                                    : pageSetting._ColorEnable
                text: "【 " + pageSetting._StringList[pageSetting.isCustomBackground ? 31 : 32] + " 】"
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: pageSetting._StringList[30] + " " + text
                Keys.onReturnPressed: pageSetting.toggleBackground()
                Keys.onEnterPressed: pageSetting.toggleBackground()
                Keys.onSpacePressed: pageSetting.toggleBackground()
                MouseArea {
                    id: switchMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: pageSetting.toggleBackground()
                }
                FocusRing {}
            }
        }
    }

    // Text box: size, colour and brightness of all texts.
    Rectangle {
        id: textBox
        x: 15
        y: 190
        width: 310
        height: 170
        color: "#40000000"
        border.width: 1
        border.color: pageSetting._ColorEnable

        Rectangle {
            x: 10
            y: -height / 2
            width: textTitle.implicitWidth + 10
            height: textTitle.implicitHeight
            color: "#FF000000"
            OptionLabel {
                id: textTitle
                anchors.centerIn: parent
                color: pageSetting._Color
                text: pageSetting._StringList[33]
            }
        }

        OptionLabel { x: 10; y: 15; text: pageSetting._StringList[34] }
        Checkbox {
            id: normalSize
            x: 110
            y: 14
            isSelect: true
            chkStr: pageSetting._StringList[37]
            onClicked: pageSetting.setSizeChoice(0)
        }
        Checkbox {
            id: largerSize
            x: 210
            y: 14
            chkStr: pageSetting._StringList[38]
            onClicked: pageSetting.setSizeChoice(1)
        }

        OptionLabel { x: 10; y: 47; text: pageSetting._StringList[35] }
        Repeater {
            id: swatches
            model: Logic.PRESET_COUNT
            delegate: Item {
                x: 110 + index * 27
                y: 43
                width: 21
                height: 21
                readonly property bool selected: pageSetting.selectedPreset === index
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: pageSetting._StringList[35] + " " + (index + 1)
                Accessible.checked: selected
                Keys.onReturnPressed: pageSetting.choosePreset(index)
                Keys.onEnterPressed: pageSetting.choosePreset(index)
                Keys.onSpacePressed: pageSetting.choosePreset(index)
                Keys.onLeftPressed: if (index > 0) swatches.itemAt(index - 1).forceActiveFocus()
                Keys.onRightPressed: if (index + 1 < swatches.count) swatches.itemAt(index + 1).forceActiveFocus()
                FocusRing { z: 1 }
                Rectangle {
                    x: 2
                    y: 2
                    width: 17
                    height: 17
                    color: Qt.rgba(pageSetting.presets[index][0] / 255, pageSetting.presets[index][1] / 255,
                                   pageSetting.presets[index][2] / 255, 1)
                }
                Image {
                    anchors.fill: parent
                    source: parent.selected ? sourcePalette1 : sourcePalette0
                }
                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    border.width: 1
                    border.color: pageSetting._ColorEnable
                    visible: swatchMouse.containsMouse
                }
                Rectangle {
                    y: parent.height + 2
                    width: parent.width
                    height: 2
                    color: pageSetting._Color
                    visible: parent.selected
                }
                MouseArea {
                    id: swatchMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: pageSetting.choosePreset(index)
                }
            }
        }

        Image {
            id: colorStrip
            x: 15
            y: 75
            width: 280
            height: 14
            source: sourceColorBar
            MouseArea {
                anchors.fill: parent
                onPressed: function(mouse) { pageSetting.pressStrip(mouse.x) }
            }
        }

        Row {
            x: 15
            y: 100
            spacing: 30
            Repeater {
                id: rgbInputs
                model: ["R ", "G ", "B "]
                delegate: Row {
                    property alias input: field
                    OptionLabel { anchors.verticalCenter: parent.verticalCenter; text: modelData }
                    Item {
                        width: 40
                        height: 23
                        Image {
                            anchors.fill: parent
                            source: sourceInputBox
                        }
                        ByteField {
                            id: field
                            channel: modelData.trim()
                            anchors.fill: parent
                            color: activeFocus ? pageSetting._Color : pageSetting._ColorEnable
                            selectionColor: pageSetting._ColorEnable
                            selectedTextColor: "#FF000000"
                            selectByMouse: true
                            text: String(pageSetting.fields[index])
                            Keys.onReturnPressed: focus = false
                            Keys.onEnterPressed: focus = false
                            onActiveFocusChanged: if (!activeFocus) pageSetting.takeFields()
                        }
                    }
                }
            }
        }

        OptionLabel { x: 10; y: 137; text: pageSetting._StringList[36] }
        Slider {
            id: brightnessSlider
            x: 110
            y: 133
            accessibleName: pageSetting._StringList[36]
            onSliderClicked: function(index) { pageSetting.chooseBrightness(index) }
        }
    }

    LookText {
        objectName: "unstoredNote"
        x: 15
        y: textBox.y + textBox.height + 2
        width: textBox.width
        horizontalAlignment: Text.AlignHCenter
        // The gap above RESET and APPLY holds one line of the normal size only.
        font.pixelSize: Math.min(globalSetting_size, 11)
        lit: true
        visible: pageSetting.unstored
        text: pageSetting.uiString(173)
    }
    TextButton {
        id: resetButton
        x: 70
        y: 378
        text: pageSetting.uiString(77)
        onClicked: pageSetting.reset()
    }
    TextButton {
        id: applyButton
        x: 190
        y: 378
        text: pageSetting.uiString(107)
        onClicked: pageSetting.apply()
    }
}
