// SPDX-License-Identifier: GPL-3.0-or-later
// Global settings panel: the controls for skin, sounds, animations, language, custom background
// and the look of all texts. The options themselves live in GlobalOptions, which the controls show
// and change; the panel is made when it first opens.
import QtQuick
import "../basic"
import "../basic/UiText.js" as UiText
import "../basic/TextValues.js" as TextValues
import "GlobalSettingLogic.js" as Logic

Item {
    id: pageSetting
    width: 340
    height: 420

    required property GlobalOptions options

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
        return options.uiString(entry)
    }

    function showLanguages() {
        languageModel.clear()
        var rows = options.languageRows
        for (var i = 0; i < rows.length; ++i)
            languageModel.append(rows[i])
    }

    function pressStrip(x) {
        options.chooseStripPosition(Logic.stripPosition(x, colorStrip.width))
    }

    // The three fields as typed; a field left empty keeps its value.
    function takeFields() {
        var values = []
        // Repeater.itemAt() is typed Item; its delegates are the channel rows with their input.
        for (var c = 0; c < 3; ++c)
            values.push(Logic.clampByte(TextValues.toInt(rgbInputs.itemAt(c).input.text, options.fields[c]))) // qmllint disable type
        options.chooseFields(values)
    }

    function leaveFields() {
        for (var c = 0; c < 3; ++c)
            rgbInputs.itemAt(c).input.focus = false // qmllint disable type
    }

    function reset() {
        leaveFields()
        options.reset()
    }

    function apply() {
        leaveFields()
        options.store()
        closePanel()
    }

    function closePanel() {
        menuUp.isGlobalSettingSelect = false
    }

    Component.onCompleted: {
        showLanguages()
        translateStrings()
    }
    Connections {
        target: pageSetting.options
        function onLanguageRowsChanged() { pageSetting.showLanguages() }
        function on_StringListChanged() { pageSetting.translateStrings() }
    }
    // The controls show the options, also when they change elsewhere (RESET, a stored list read).
    Binding { target: skinList; property: "defaultIndex"; value: pageSetting.options.skin_No - 1 }
    Binding { target: soundList; property: "defaultIndex"; value: pageSetting.options.soundRow }
    Binding { target: animationList; property: "defaultIndex"; value: pageSetting.options.animationRow }
    Binding { target: languageList; property: "defaultIndex"; value: pageSetting.options.languageRow }
    Binding { target: normalSize; property: "isSelect"; value: pageSetting.options.sizeChoice === 0 }
    Binding { target: largerSize; property: "isSelect"; value: pageSetting.options.sizeChoice === 1 }
    Binding { target: brightnessSlider; property: "currentIndex"; value: pageSetting.options.brightness }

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
        font.family: pageSetting.options._FontFamily
        font.pixelSize: pageSetting.options._Size
        font.bold: true
        color: pageSetting.options._ColorEnable
    }

    // Decoded when the panel first shows, not at start behind the closed panel.
    BandedImage {
        width: 340
        height: 420
        bottomBand: 0
        source: visible ? skin.settingPanel : ""
        bands: visible ? skin.settingPanelBands : ""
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
            visible: pageSetting.options.skinShown
            width: 290
            height: 23
            z: skinList.z + 4
            OptionLabel { anchors.verticalCenter: parent.verticalCenter; text: pageSetting.options._StringList[UiText.SKIN] }
            DropdownList {
                id: skinList
                x: parent.width - width
                mdItems: skinModel
                onListElementClicked: function(index) { pageSetting.options.chooseSkin(index) }
            }
        }
        Item {
            width: 290
            height: 23
            z: soundList.z + 3
            OptionLabel { anchors.verticalCenter: parent.verticalCenter; text: pageSetting.options._StringList[UiText.SOUND] }
            DropdownList {
                id: soundList
                x: parent.width - width
                mdItems: soundModel
                onListElementClicked: function(index) { pageSetting.options.chooseSound(index) }
            }
        }
        Item {
            width: 290
            height: 23
            z: animationList.z + 2
            OptionLabel { anchors.verticalCenter: parent.verticalCenter; text: pageSetting.options._StringList[UiText.ANIMATED] }
            DropdownList {
                id: animationList
                x: parent.width - width
                mdItems: animationModel
                onListElementClicked: function(index) { pageSetting.options.chooseAnimation(index) }
            }
        }
        Item {
            width: 290
            height: 23
            z: languageList.z + 1
            OptionLabel { anchors.verticalCenter: parent.verticalCenter; text: pageSetting.options._StringList[UiText.LANGUAGE] }
            DropdownList {
                id: languageList
                x: parent.width - width
                mdItems: languageModel
                onListElementClicked: function(index) { pageSetting.options.loadLanguage(index) }
            }
        }
        Item {
            width: 290
            height: 23
            OptionLabel { anchors.verticalCenter: parent.verticalCenter; text: pageSetting.options._StringList[UiText.BACKGROUND] }
            Text {
                textFormat: Text.PlainText
                id: backgroundSwitch
                x: parent.width - 151 + 10
                anchors.verticalCenter: parent.verticalCenter
                font.family: pageSetting.options._FontFamily
                font.pixelSize: pageSetting.options._Size
                font.bold: true
                color: switchMouse.containsMouse || pageSetting.options.isCustomBackground ? pageSetting.options._Color
                                                                                    : pageSetting.options._ColorEnable
                text: "【 " + pageSetting.options._StringList[pageSetting.options.isCustomBackground ? 31 : 32] + " 】"
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: pageSetting.options._StringList[UiText.BACKGROUND] + " " + text
                Keys.onReturnPressed: pageSetting.options.toggleBackground()
                Keys.onEnterPressed: pageSetting.options.toggleBackground()
                Keys.onSpacePressed: pageSetting.options.toggleBackground()
                MouseArea {
                    id: switchMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: pageSetting.options.toggleBackground()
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
        border.color: pageSetting.options._ColorEnable

        Rectangle {
            x: 10
            y: -height / 2
            width: textTitle.implicitWidth + 10
            height: textTitle.implicitHeight
            color: "#FF000000"
            OptionLabel {
                id: textTitle
                anchors.centerIn: parent
                color: pageSetting.options._Color
                text: pageSetting.options._StringList[UiText.TEXT]
            }
        }

        OptionLabel { x: 10; y: 15; text: pageSetting.options._StringList[UiText.TEXT_SIZE] }
        Checkbox {
            id: normalSize
            x: 110
            y: 14
            chkStr: pageSetting.options._StringList[UiText.SIZE_NORMAL]
            // A click on the chosen one leaves it chosen.
            onClicked: {
                pageSetting.options.setSizeChoice(0)
                isSelect = true
            }
        }
        Checkbox {
            id: largerSize
            x: 210
            y: 14
            chkStr: pageSetting.options._StringList[UiText.SIZE_LARGER]
            // A click on the chosen one leaves it chosen.
            onClicked: {
                pageSetting.options.setSizeChoice(1)
                isSelect = true
            }
        }

        OptionLabel { x: 10; y: 47; text: pageSetting.options._StringList[UiText.COLOR] }
        Repeater {
            id: swatches
            model: Logic.PRESET_COUNT
            delegate: Item {
                id: swatch
                required property int index
                x: 110 + index * 27
                y: 43
                width: 21
                height: 21
                readonly property bool selected: pageSetting.options.selectedPreset === index
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: pageSetting.options._StringList[UiText.COLOR] + " " + (index + 1)
                Accessible.checked: selected
                Keys.onReturnPressed: pageSetting.options.choosePreset(index)
                Keys.onEnterPressed: pageSetting.options.choosePreset(index)
                Keys.onSpacePressed: pageSetting.options.choosePreset(index)
                Keys.onLeftPressed: if (index > 0) swatches.itemAt(index - 1).forceActiveFocus()
                Keys.onRightPressed: if (index + 1 < swatches.count) swatches.itemAt(index + 1).forceActiveFocus()
                FocusRing { z: 1 }
                Rectangle {
                    x: 2
                    y: 2
                    width: 17
                    height: 17
                    color: Qt.rgba(pageSetting.options.presets[index][0] / 255, pageSetting.options.presets[index][1] / 255,
                                   pageSetting.options.presets[index][2] / 255, 1)
                }
                Image {
                    anchors.fill: parent
                    source: parent.selected ? skin.palette1 : skin.palette0
                }
                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    border.width: 1
                    border.color: pageSetting.options._ColorEnable
                    visible: swatchMouse.containsMouse
                }
                Rectangle {
                    y: parent.height + 2
                    width: parent.width
                    height: 2
                    color: pageSetting.options._Color
                    visible: parent.selected
                }
                MouseArea {
                    id: swatchMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: pageSetting.options.choosePreset(index)
                }
            }
        }

        Image {
            id: colorStrip
            x: 15
            y: 75
            width: 280
            height: 14
            source: skin.colorBar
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
                    id: rgbRow
                    required property int index
                    required property var modelData
                    property alias input: field
                    OptionLabel { anchors.verticalCenter: parent.verticalCenter; text: rgbRow.modelData }
                    Item {
                        width: 40
                        height: 23
                        Image {
                            anchors.fill: parent
                            source: skin.inputBox
                        }
                        ByteField {
                            id: field
                            channel: rgbRow.modelData.trim()
                            anchors.fill: parent
                            color: activeFocus ? pageSetting.options._Color : pageSetting.options._ColorEnable
                            selectionColor: pageSetting.options._ColorEnable
                            selectedTextColor: "#FF000000"
                            selectByMouse: true
                            text: String(pageSetting.options.fields[rgbRow.index])
                            Keys.onReturnPressed: focus = false
                            Keys.onEnterPressed: focus = false
                            onActiveFocusChanged: if (!activeFocus) pageSetting.takeFields()
                        }
                    }
                }
            }
        }

        OptionLabel { x: 10; y: 137; text: pageSetting.options._StringList[UiText.TEXT_BRIGHTNESS] }
        Slider {
            id: brightnessSlider
            x: 110
            y: 133
            accessibleName: pageSetting.options._StringList[UiText.TEXT_BRIGHTNESS]
            onSliderClicked: function(index) { pageSetting.options.chooseBrightness(index) }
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
        visible: pageSetting.options.unstored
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
