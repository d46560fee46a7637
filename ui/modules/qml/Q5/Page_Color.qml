// SPDX-License-Identifier: GPL-3.0-or-later
// Lighting effects page: effect, brightness, speed, direction and colour; the seven-colour palette;
// painting the five user pictures; and the live preview on the keyboard picture.
import QtQuick
import "../basic"
import "LightingRules.js" as Rules
import "../basic/ColorStrip.js" as ColorStrip
import "EffectRules.js" as EffectRules
import "../common"
import "../basic/UiText.js" as UiText

Item {
    id: page
    width: 759
    height: 442

    // Control state.
    property int category: Rules.CATEGORY_NONE
    property int effectIndex: -1
    readonly property int effectCode: Rules.effectCode(category, effectIndex)
    property int brightnessLevel: 7
    property int speedPosition: 4
    property int directionIndex: 1
    property int colorSelection: 6
    property var palette: Rules.EFFECTS_PALETTE.slice()
    property var pictures: [Rules.emptyPicture(), Rules.emptyPicture(), Rules.emptyPicture(),
                            Rules.emptyPicture(), Rules.emptyPicture()]
    // The colour shown in the R, G, B fields, and the palette entry it was taken from.
    property int fieldEntry: 6
    property var fieldColor: Rules.paletteEntry(Rules.EFFECTS_PALETTE, 6)
    property bool isBuilt: false

    readonly property bool paletteEnabled: Rules.paletteEnabled(effectCode)
    readonly property bool brightnessEnabled: Rules.brightnessEnabled(effectCode)
    readonly property bool directionVisible: Rules.directionVisible(effectCode)
    readonly property bool directionEnabled: Rules.directionEnabled(effectCode)
    readonly property var currentColor: colorSelection < Rules.LOOP ? Rules.paletteEntry(palette, colorSelection)
                                                                  : fieldColor

    readonly property alias keyboard: keyboardModel
    readonly property alias preview: controller

    // --- Called by the main page ---------------------------------------------------------------

    function initUI(isFirst, _HWDef) {
        if (isFirst && !isBuilt) {
            keyboardModel.initUI(_HWDef)
            controller.setup()
            isBuilt = true
        }
        syncFromProfile()
    }

    function playEffect(isOn) {
        configurePreview()
        if (isOn)
            controller.play(effectCode)
        else
            controller.showStatic()
    }

    function translateStrings() {
        var t = globalSetting_stringList
        for (var c = 0; c < categoryItems.count; c++)
            categoryItems.setProperty(c, "textX", Rules.label(t, Rules.STR_CATEGORIES[c]))
        for (var p = 0; p < pictureItems.count; p++)
            pictureItems.setProperty(p, "textX", Rules.label(t, Rules.STR_PICTURES[p]))
        for (var e = 0; e < effectItems.count; e++)
            effectItems.setProperty(e, "textX", Rules.label(t, Rules.STR_EFFECTS[e]))
    }

    // Apply of this page; the bottom menu's global Apply calls it too.
    function pageApply() {
        leaveFields()
        setProtectUI(1600)
        ui_View.ui_30H_SetColor(palette)
        setProtectUI(100)
        var code = effectCode
        for (var i = 0; i < Rules.PICTURE_COUNT; i++)
            ui_View.ui_12H_SetUserPicture(i, Rules.pictureOption(i, code), pictures[i])
        // With no effect chosen there is nothing sensible to send as the LED type.
        if (Rules.isSendableEffect(code)) {
            var args = Rules.ledTypeArguments(code, brightnessLevel, speedPosition, directionIndex,
                                              colorSelection, ui_View.ui_88H_GetLEDType())
            ui_View.ui_08H_SetLEDType(args[0], args[1], args[2], args[3], args[4], args[5], args[6])
        }
        markApplied()
        restartPreview()
    }

    // APPLY and RESET of the page's own buttons; the result shows beside them.
    readonly property PageApply applying: PageApply {
        state: function () {
            return [page.palette, page.pictures, page.effectCode, page.brightnessLevel, page.speedPosition,
                    page.directionIndex, page.colorSelection]
        }
        apply: function () { page.pageApply() }
        reset: function () { page.pageReset() }
        result: applyResult
    }
    function markApplied() { applying.markApplied() }
    function hasUnappliedChanges() { return applying.hasUnappliedChanges() }
    function applyWithResult() { applying.applyWithResult() }
    function resetWithResult() { applying.resetWithResult() }
    function applyFinished(ticket, result) { return applying.applyFinished(ticket, result) }

    // Reset of this page to the factory profile; sends nothing.
    function pageReset() {
        setProtectUI(800)
        var p = Rules.paletteFromList(ui_View.loadDefaultProfile("color/color"))
        if (p)
            palette = p
        var empty = []
        for (var i = 0; i < Rules.PICTURE_COUNT; i++)
            empty.push(Rules.emptyPicture())
        pictures = empty
        takeControls(Rules.readDefaultLedType(ui_View.loadDefaultProfile("color/ledType")))
        restartPreview()
    }

    // A key event of the main page (msg_KB); presses light keys in the reacting effects.
    function keyEvent(isDown, usbCode) {
        if (!isDown || !EffectRules.takesKeyPresses(controller.code))
            return
        if (typeof _KeyCodeString === "undefined" || !_KeyCodeString)
            return
        var m = _KeyCodeString.keycodeTomatrix(usbCode)
        if (m === undefined || m === null)
            return
        controller.pressKey(Number(m))
    }

    // --- What the page shows, kept while the main page lets it go ---------------------------------

    // The lighting is read again from the profile; the entry the fields show with LOOP chosen and
    // the keys of the painted selection (while its picture is still the one shown) are not.
    function keptState() {
        var selected = []
        for (var k = 0; k < keyboardModel.keyItems.length; k++) {
            if (keyboardModel.keyItems[k].isSelected)
                selected.push(k)
        }
        return { fieldEntry: fieldEntry, selected: selected, effectCode: effectCode }
    }
    function restoreKept(s) {
        fieldEntry = s.fieldEntry
        showFieldsOf(colorSelection)
        for (var i = 0; s.effectCode === effectCode && i < s.selected.length; i++) {
            if (s.selected[i] < keyboardModel.keyItems.length)
                keyboardModel.keyItems[s.selected[i]].isSelected = true
        }
    }

    // --- Synchronisation -----------------------------------------------------------------------

    function syncFromProfile() {
        var p = Rules.paletteFromList(ui_View.ui_B0H_GetColor())
        if (p)
            palette = p
        var pics = pictures.slice()
        for (var i = 0; i < Rules.PICTURE_COUNT; i++) {
            var pic = Rules.pictureFromList(ui_View.ui_92H_GetUserPicture(i))
            if (pic)
                pics[i] = pic
        }
        pictures = pics
        var led = ui_View.ui_88H_GetLEDType()
        if (led && led.length > 0)
            takeControls(Rules.readLedType(led))
        else
            showFieldsOf(colorSelection)
        configurePreview()
        markApplied()
    }

    function takeControls(v) {
        if (v.category !== undefined)
            chooseCategory(v.category, v.position)
        if (v.level !== undefined)
            brightnessLevel = v.level
        if (v.speedPosition !== undefined)
            speedPosition = v.speedPosition
        if (v.directionIndex !== undefined)
            directionIndex = v.directionIndex
        if (v.colorSelection !== undefined)
            colorSelection = v.colorSelection
        showFieldsOf(colorSelection)
    }

    function chooseCategory(c, position) {
        category = c
        effectIndex = position === undefined ? -1 : position
        categoryList.setCurIndex(c)
        pictureList.setCurIndex(c === Rules.CATEGORY_PAINTING ? effectIndex : -1)
        effectList.setCurIndex(c === Rules.CATEGORY_EFFECTS ? effectIndex : -1)
    }

    // With LOOP chosen the fields keep showing the entry chosen last, as the palette now holds it:
    // a profile read in never leaves another profile's colour there.
    function showFieldsOf(selection) {
        if (selection >= 0 && selection < Rules.LOOP)
            fieldEntry = selection
        fieldColor = Rules.paletteEntry(palette, fieldEntry)
    }

    // --- Preview -------------------------------------------------------------------------------

    function configurePreview() {
        controller.configure(palette, colorSelection, brightnessLevel,
                             Rules.speedLevelFromPosition(speedPosition), directionIndex, pictures)
    }

    function restartPreview() {
        playEffect(visible)
    }

    // Inputs changed without a restart (palette, brightness, speed, pictures).
    function updatePreview() {
        configurePreview()
        controller.refresh()
    }

    // The fields show the colour without a binding, so typing and showing never fight.
    onFieldColorChanged: showFields()
    function showFields() {
        rField.text = String(fieldColor[0])
        gField.text = String(fieldColor[1])
        bField.text = String(fieldColor[2])
    }

    // The frames of a painted selection belong to the picture they were painted on.
    onEffectCodeChanged: keyboardModel.clearSelection()
    onBrightnessLevelChanged: if (isBuilt) updatePreview()
    onSpeedPositionChanged: if (isBuilt) updatePreview()

    // --- Palette and painting ------------------------------------------------------------------

    function selectColor(selection) {
        leaveFields()
        colorSelection = selection
        showFieldsOf(selection)
        updatePreview()
    }

    function setSelectedEntry(rgb) {
        fieldColor = [Rules.clampComponent(rgb[0]), Rules.clampComponent(rgb[1]), Rules.clampComponent(rgb[2])]
        if (colorSelection >= Rules.LOOP)
            return
        palette = Rules.withPaletteEntry(palette, colorSelection, fieldColor)
        updatePreview()
    }

    function colorBarClicked(p) {
        leaveFields()
        setSelectedEntry(ColorStrip.colorAt(p))
    }

    // A click elsewhere leaves a field being edited, so a typed value is taken, not lost.
    function leaveFields() {
        if (rField.activeFocus || gField.activeFocus || bField.activeFocus)
            page.forceActiveFocus()
    }

    function fieldsEdited() {
        setSelectedEntry([rField.text, gField.text, bField.text])
    }

    function paint(matrices) {
        leaveFields()
        if (!Rules.isPicture(effectCode))
            return
        var index = effectCode - Rules.PICTURE_FIRST
        var pics = pictures.slice()
        pics[index] = Rules.paintPicture(pics[index], matrices, colorSelection, currentColor)
        pictures = pics
        updatePreview()
    }

    // --- Controls ------------------------------------------------------------------------------

    ListModel { id: categoryItems }
    ListModel { id: pictureItems }
    ListModel { id: effectItems }

    Component.onCompleted: {
        var t = globalSetting_stringList
        for (var c = 0; c < Rules.STR_CATEGORIES.length; c++)
            categoryItems.append({ textX: Rules.label(t, Rules.STR_CATEGORIES[c]) })
        for (var p = 0; p < Rules.STR_PICTURES.length; p++)
            pictureItems.append({ textX: Rules.label(t, Rules.STR_PICTURES[p]) })
        for (var e = 0; e < Rules.STR_EFFECTS.length; e++)
            effectItems.append({ textX: Rules.label(t, Rules.STR_EFFECTS[e]) })
        showFields()
        markApplied()
    }

    BandedImage {
        anchors.fill: parent
        source: skin.fnColorBackground
        bands: skin.fnColorBands
    }
    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) {
            page.leaveFields()
            mouse.accepted = false
        }
    }

    Model_Color_Q5 {
        id: keyboardModel
        x: 11
        y: 208
        paintEnabled: Rules.isPicture(page.effectCode)
        paintColor: Qt.rgba(page.currentColor[0] / 255, page.currentColor[1] / 255, page.currentColor[2] / 255, 1)
        onPainted: function (matrices) { page.paint(matrices) }
    }

    LookText {
        objectName: "paintHint"
        x: 20
        y: 186
        width: 540
        elide: Text.ElideRight
        visible: Rules.isPicture(page.effectCode)
        text: Rules.label(globalSetting_stringList, UiText.HINT_PAINT_KEYS)
    }

    Effect_Controler_Q5 {
        id: controller
        model: keyboardModel
    }

    // Effect choice (the lists unfold over the keyboard picture).
    DropdownList {
        id: categoryList
        objectName: "categoryList"
        x: 20
        width: 176
        y: 30
        z: 3
        mdItems: categoryItems
        onListElementClicked: function (index) {
            if (index !== page.category) {
                page.chooseCategory(index, -1)
                page.restartPreview()
            }
        }
    }
    DropdownList {
        id: pictureList
        objectName: "pictureList"
        x: 20
        width: 176
        y: 74
        z: 2
        visible: page.category === Rules.CATEGORY_PAINTING
        mdItems: pictureItems
        onListElementClicked: function (index) {
            page.effectIndex = index
            page.restartPreview()
        }
    }
    DropdownList {
        id: effectList
        objectName: "effectList"
        x: 20
        width: 176
        y: 74
        z: 2
        visible: page.category === Rules.CATEGORY_EFFECTS
        mdItems: effectItems
        onListElementClicked: function (index) {
            page.effectIndex = index
            page.restartPreview()
        }
    }

    // The controls set their own index when clicked, which would cut a plain binding; these keep
    // them showing the page's values after every read of the profile or the factory values.
    Binding { target: brightnessSlider; property: "currentIndex"; value: page.brightnessLevel }
    Binding { target: speedSlider; property: "currentIndex"; value: page.speedPosition }
    Binding { target: directionWheel; property: "currentIndex"; value: page.directionIndex }

    // Brightness and speed.
    LookText {
        x: 216
        y: 12
        opacity: page.brightnessEnabled ? 1 : 0.2
        text: Rules.label(globalSetting_stringList, Rules.STR_BRIGHTNESS)
    }
    Slider {
        id: brightnessSlider
        objectName: "brightnessSlider"
        x: 216
        y: 30
        minIndex: 0
        enabled: page.brightnessEnabled
        opacity: enabled ? 1 : 0.2
        onSliderClicked: function (index) { page.brightnessLevel = index }
    }
    LookText {
        x: 216
        y: 56
        text: Rules.label(globalSetting_stringList, Rules.STR_SPEED)
    }
    Slider {
        id: speedSlider
        objectName: "speedSlider"
        x: 216
        y: 74
        minIndex: 1
        onSliderClicked: function (index) { page.speedPosition = index }
    }

    // Direction.
    LookText {
        x: 384
        y: 12
        visible: page.directionVisible
        opacity: page.directionEnabled ? 1 : 0.2
        text: Rules.label(globalSetting_stringList, Rules.STR_DIRECTION)
    }
    SteeringWheel {
        id: directionWheel
        objectName: "directionWheel"
        x: 384
        y: 30
        visible: page.directionVisible
        enabled: page.directionEnabled
        opacity: enabled ? 1 : 0.2
        textColor: globalSetting_color_enable
        onWheelClicked: function (index) {
            page.directionIndex = index
            page.restartPreview()
        }
    }

    // Palette, LOOP, colour bar and R, G, B fields.
    Item {
        id: paletteArea
        x: 466
        y: 12
        width: 280
        height: 120
        enabled: page.paletteEnabled
        opacity: enabled ? 1 : 0.2

        Repeater {
            model: 7
            delegate: Choosable {
                id: swatch
                required property int index
                x: index * 28
                y: 18
                width: 21
                height: 21
                Rectangle {
                    x: 2
                    y: 2
                    width: 17
                    height: 17
                    color: Qt.rgba(page.palette[3 * index] / 255, page.palette[3 * index + 1] / 255,
                                   page.palette[3 * index + 2] / 255, 1)
                }
                Image {
                    anchors.fill: parent
                    source: page.colorSelection === index ? skin.palette1 : skin.palette0
                }
                accessibleName: Rules.label(globalSetting_stringList, UiText.COLOR) + " " + (index + 1)
                checked: page.colorSelection === index
                onChosen: page.selectColor(index)
            }
        }
        // Beside the fields, below the window's right decoration ring.
        Choosable {
            id: loopButton
            x: 7 * 28
            y: 74
            width: 84
            height: 21
            accessibleName: Rules.label(globalSetting_stringList, Rules.STR_LOOP)
            checked: page.colorSelection === Rules.LOOP
            onChosen: page.selectColor(Rules.LOOP)
            LookText {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                horizontalAlignment: Text.AlignHCenter
                lit: page.colorSelection === Rules.LOOP || loopButton.hovered
                text: "【 " + Rules.label(globalSetting_stringList, Rules.STR_LOOP) + " 】"
            }
        }
        Image {
            id: colorBar
            y: 50
            width: 280
            height: 14
            source: skin.colorBar
            MouseArea {
                anchors.fill: parent
                onClicked: function (mouse) { page.colorBarClicked(mouse.x / (colorBar.width - 1)) }
            }
        }
        Row {
            y: 74
            spacing: 12
            Repeater {
                model: ["R", "G", "B"]
                delegate: Row {
                    id: channel
                    required property int index
                    required property var modelData
                    spacing: 4
                    // A fixed label width keeps the boxes where the fields are placed.
                    LookText {
                        width: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: channel.modelData
                    }
                    Image {
                        width: 40
                        height: 23
                        source: skin.inputBox
                    }
                }
            }
        }
    }

    // The three fields sit above the row's boxes so they can be reached by id. A field left empty
    // or half typed shows the entry's value again once it loses the focus.
    component ChannelField: ByteField {
        width: 36
        height: 23
        enabled: page.paletteEnabled
        opacity: enabled ? 1 : 0.2
        onEditingFinished: page.fieldsEdited()
        onActiveFocusChanged: if (!activeFocus) Qt.callLater(page.showFields)
    }
    ChannelField {
        id: rField
        objectName: "rField"
        channel: "R"
        x: paletteArea.x + 16
        y: paletteArea.y + 74
        KeyNavigation.tab: gField
    }
    ChannelField {
        id: gField
        objectName: "gField"
        channel: "G"
        x: rField.x + 66
        y: rField.y
        KeyNavigation.tab: bField
    }
    ChannelField {
        id: bField
        objectName: "bField"
        channel: "B"
        x: gField.x + 66
        y: rField.y
    }

    // Apply and Reset.
    TextButton {
        id: applyButton
        objectName: "applyButton"
        x: 578
        y: 150
        enabled: page.brightnessEnabled
        text: Rules.label(globalSetting_stringList, UiText.APPLY)
        onClicked: page.applyWithResult()
    }
    TextButton {
        id: resetButton
        objectName: "resetButton"
        x: 666
        y: 150
        enabled: page.brightnessEnabled
        text: Rules.label(globalSetting_stringList, UiText.RESET)
        onClicked: page.resetWithResult()
    }

    ApplyResult {
        id: applyResult
        objectName: "applyResult"
        anchors.right: applyButton.left
        anchors.rightMargin: 12
        anchors.verticalCenter: applyButton.verticalCenter
    }
}
