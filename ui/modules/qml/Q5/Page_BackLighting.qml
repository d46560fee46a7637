// SPDX-License-Identifier: GPL-3.0-or-later
// Backlight page: the second lighting setting, carried in the last two bytes (bl0, bl1) of the
// LED type list.
import QtQuick
import "../basic"
import "LightingRules.js" as Rules
import "../common"
import "../basic/UiText.js" as UiText

Item {
    id: page
    width: 759
    height: 396

    property int effect: 0
    property int brightnessLevel: 7
    property int speedPosition: 4
    property int colorSelection: Rules.LOOP
    property int directionIndex: 1
    property var palette: Rules.BACKLIGHT_PALETTE.slice()

    readonly property bool colorEnabled: Rules.backlightColorEnabled(effect)
    readonly property bool directionEnabled: Rules.backlightDirectionEnabled(effect)

    function initUI() {
        syncColor()
        var led = Rules.toNumbers(ui_View.ui_88H_GetLEDType())
        if (led.length >= 7)
            takeBacklight(Rules.decodeBacklight(led[5], led[6]))
        markApplied()
    }

    // APPLY and RESET of the page's own buttons; the result shows beside them.
    readonly property PageApply applying: PageApply {
        state: function () {
            return [page.effect, page.brightnessLevel, page.speedPosition, page.colorSelection, page.directionIndex]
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

    function syncColor() {
        var p = Rules.paletteFromList(ui_View.ui_B0H_GetColor())
        if (p)
            palette = p
    }

    function translateStrings() {
        var t = globalSetting_stringList
        for (var i = 0; i < effectItems.count; i++)
            effectItems.setProperty(i, "textX", Rules.label(t, Rules.STR_BACKLIGHT_EFFECTS[i]))
    }

    // Apply of this page; the bottom menu's global Apply calls it too.
    function pageApply() {
        var bl = Rules.encodeBacklight(effect, brightnessLevel, speedPosition, colorSelection, directionIndex)
        var led = Rules.toNumbers(ui_View.ui_88H_GetLEDType())
        // Without a stored lighting setting there are no first five values to keep.
        if (led.length < 5)
            return
        ui_View.ui_08H_SetLEDType(led[0], led[1], led[2], led[3], led[4], bl.bl0, bl.bl1)
        markApplied()
    }


    // Reset of this page to the factory profile; sends nothing.
    function pageReset() {
        var led = Rules.toNumbers(ui_View.loadDefaultProfile("color/ledType"))
        if (led.length >= 7)
            takeBacklight(Rules.decodeBacklight(led[5], led[6]))
    }

    function takeBacklight(v) {
        effect = v.effect
        brightnessLevel = v.level
        speedPosition = v.speedPosition
        colorSelection = v.colorSelection
        directionIndex = v.directionIndex
        effectList.setCurIndex(effect)
    }

    ListModel { id: effectItems }

    // The controls set their own index when clicked, which would cut a plain binding; these keep
    // them showing the page's values after every read of the profile or the factory values.
    Binding { target: brightnessSlider; property: "currentIndex"; value: page.brightnessLevel }
    Binding { target: speedSlider; property: "currentIndex"; value: page.speedPosition }
    Binding { target: directionWheel; property: "currentIndex"; value: page.directionIndex }

    Component.onCompleted: {
        var t = globalSetting_stringList
        for (var i = 0; i < Rules.STR_BACKLIGHT_EFFECTS.length; i++)
            effectItems.append({ textX: Rules.label(t, Rules.STR_BACKLIGHT_EFFECTS[i]) })
        effectList.setCurIndex(effect)
        markApplied()
    }

    CommonPageBox {}

    LookText {
        x: 40
        y: 40
        text: Rules.label(globalSetting_stringList, Rules.STR_BACKLIGHT_TITLE)
    }
    LookText {
        x: 260
        y: 40
        text: Rules.label(globalSetting_stringList, Rules.STR_BRIGHTNESS)
    }
    Slider {
        id: brightnessSlider
        objectName: "brightnessSlider"
        x: 260
        y: 60
        minIndex: 0
        onSliderClicked: function (index) { page.brightnessLevel = index }
    }
    LookText {
        x: 260
        y: 100
        text: Rules.label(globalSetting_stringList, Rules.STR_SPEED)
    }
    Slider {
        id: speedSlider
        objectName: "speedSlider"
        x: 260
        y: 120
        minIndex: 1
        onSliderClicked: function (index) { page.speedPosition = index }
    }
    LookText {
        x: 480
        y: 40
        opacity: page.directionEnabled ? 1 : 0.2
        text: Rules.label(globalSetting_stringList, Rules.STR_DIRECTION)
    }
    SteeringWheel {
        id: directionWheel
        objectName: "directionWheel"
        x: 480
        y: 60
        enabled: page.directionEnabled
        opacity: enabled ? 1 : 0.2
        textColor: globalSetting_color_enable
        onWheelClicked: function (index) { page.directionIndex = index }
    }

    // Colour selection: the seven palette entries and LOOP.
    Item {
        id: colorArea
        x: 260
        y: 160
        width: 300
        height: 44
        enabled: page.colorEnabled
        opacity: enabled ? 1 : 0.2
        LookText {
            text: Rules.label(globalSetting_stringList, Rules.STR_BACKLIGHT_COLOR)
        }
        Repeater {
            model: 7
            delegate: Choosable {
                id: swatch
                required property int index
                x: index * 28
                y: 20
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
                accessibleName: Rules.label(globalSetting_stringList, Rules.STR_BACKLIGHT_COLOR) + " " + (index + 1)
                checked: page.colorSelection === index
                onChosen: page.colorSelection = index
            }
        }
        Choosable {
            id: loopButton
            x: 7 * 28
            y: 20
            width: 84
            height: 21
            accessibleName: Rules.label(globalSetting_stringList, Rules.STR_LOOP)
            checked: page.colorSelection === Rules.LOOP
            onChosen: page.colorSelection = Rules.LOOP
            LookText {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                horizontalAlignment: Text.AlignHCenter
                lit: page.colorSelection === Rules.LOOP || loopButton.hovered
                text: "【 " + Rules.label(globalSetting_stringList, Rules.STR_LOOP) + " 】"
            }
        }
    }

    TextButton {
        id: applyButton
        objectName: "applyButton"
        x: 570
        y: 250
        text: Rules.label(globalSetting_stringList, UiText.APPLY)
        onClicked: page.applyWithResult()
    }
    TextButton {
        id: resetButton
        objectName: "resetButton"
        x: 658
        y: 250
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

    // Last in the file so its unfolded rows lie over the other controls.
    DropdownList {
        id: effectList
        objectName: "backlightEffectList"
        x: 40
        y: 60
        z: 2
        mdItems: effectItems
        onListElementClicked: function (index) { page.effect = index }
    }
}
