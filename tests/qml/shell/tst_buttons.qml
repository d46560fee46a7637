// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/basic"
import "qrc:/modules/qml/common"

LookRoot {
    id: root
    property int protectInterval: -1
    function setProtectUI(interval) { protectInterval = interval }

    Button_2state { id: button; width: 30; height: 30 }
    Checkbox { id: checkbox; x: 50; chkStr: "SOUND" }
    RadioButton { id: radio; x: 150; index: 3; chkStr: "ON" }
    ButtonGroup_4 { id: group4; y: 50; valueForIndex: [10, 20, 30, 40] }
    ButtonGroupPro_8 { id: group8; y: 100; valueForIndex: [1, 2, 3, 4, 5, 6, 7, 8] }
    SteeringWheel { id: wheel; x: 400; y: 50 }
    Menu_Down { id: menuDown; y: 500 }
    BusyIndicator { id: busy; x: 500 }

    SignalSpy { id: buttonClicks; target: button; signalName: "clicked" }
    SignalSpy { id: checkClicks; target: checkbox; signalName: "clicked" }
    SignalSpy { id: radioClicks; target: radio; signalName: "clicked" }
    SignalSpy { id: group4Clicks; target: group4; signalName: "clicked" }
    SignalSpy { id: group8Clicks; target: group8; signalName: "clicked" }
    SignalSpy { id: group8Values; target: group8; signalName: "valueChanged" }
    SignalSpy { id: wheelClicks; target: wheel; signalName: "wheelClicked" }
    SignalSpy { id: resets; target: menuDown; signalName: "btnTotalResetClicked" }
    SignalSpy { id: applies; target: menuDown; signalName: "btnTotalApplyClicked" }

    TestCase {
        name: "Buttons"
        when: windowShown

        function init() {
            ui_View.sounds = []
        }

        function test_buttonPlaysTheClickSoundThenReports() {
            var soundsAtClick = -1
            var onClicked = function() { soundsAtClick = ui_View.sounds.length }
            button.clicked.connect(onClicked)
            mouseClick(button)
            button.clicked.disconnect(onClicked)
            compare(buttonClicks.count, 1)
            compare(soundsAtClick, 1)
            compare(ui_View.sounds[0], 4)
        }

        function test_disabledButtonIsFaded() {
            button.enabled = false
            compare(button.opacity, 0.2)
            button.enabled = true
            compare(button.opacity, 1.0)
        }

        function test_checkboxToggles() {
            checkClicks.clear()
            mouseClick(checkbox, 5, 5)
            mouseClick(checkbox, 5, 5)
            compare(checkClicks.count, 2)
            compare(checkClicks.signalArguments[0][0], true)
            compare(checkClicks.signalArguments[1][0], false)
            compare(ui_View.sounds, [4, 4])
            verify(checkbox.width > 21)
        }

        function test_radioLeavesItsStateToTheOwner() {
            mouseClick(radio, 5, 5)
            compare(radio.isSelect, false)
            compare(radioClicks.signalArguments[0][0], 3)
        }

        function test_group4ClickMakesCurrent() {
            mouseClick(group4, 3 + 77 * 2 + 10, 10)
            compare(group4.currentIndex, 2)
            compare(group4Clicks.signalArguments[0][0], 2)
        }

        function test_wheelReactsOnlyLeftAndRight_data() {
            return [
                { tag: "left", x: 10, y: 30, expect: 2 },
                { tag: "right", x: 50, y: 30, expect: 1 },
                { tag: "centre", x: 30, y: 30, expect: -1 },
                { tag: "top", x: 30, y: 10, expect: -1 },
            ]
        }
        function test_wheelReactsOnlyLeftAndRight(data) {
            wheel.setCurIndex(1)
            wheelClicks.clear()
            mouseClick(wheel, data.x, data.y)
            compare(wheelClicks.count, data.expect < 0 ? 0 : 1)
            compare(wheel.getCurIndex(), data.expect < 0 ? 1 : data.expect)
        }

        // ALL RESET is asked first; its protection follows the answer.
        function test_bottomBarProtectsBeforeReporting_data() {
            return [
                { tag: "reset", button: "resetButton", spy: resets, interval: -1 },
                { tag: "apply", button: "applyButton", spy: applies, interval: 2000 },
            ]
        }
        function test_bottomBarProtectsBeforeReporting(data) {
            root.protectInterval = -1
            mouseClick(findChild(menuDown, data.button))
            compare(root.protectInterval, data.interval)
            compare(data.spy.count, 1)
        }

        function test_busyIndicatorPulsesWhileBusy() {
            busy.setBusy(true)
            verify(busy.visible)
            tryVerify(function() { return busy.opacity < 0.9 }, 1000)
            busy.setBusy(false)
            verify(!busy.visible)
        }
    }

    TestCase {
        name: "ButtonGroupPro_8"
        when: windowShown

        function arrowPoint(i) {
            return { x: 3 + (i % 4) * 77 + 74 - 8, y: (i < 4 ? 8 : 27) + 10 }
        }

        function test_zeroValueMakesTheButtonInert() {
            root.animation_speed = 10
            var p = arrowPoint(5)
            mouseClick(group8, p.x, p.y)
            compare(group8.currentMenuIndex, 5)
            var menu = findChild(group8, "menu")
            verify(menu.visible)
            tryCompare(menu, "height", 6 * 16 + 5 * 2) // laid out
            mouseClick(menu, 23, 8) // first cell: value 0
            compare(group8Values.count, 1)
            compare(group8Values.signalArguments[0][0], 5)
            compare(group8Values.signalArguments[0][1], 0)
            compare(group8.valueForIndex[5], 0)
            compare(group8.currentMenuIndex, -1)
            tryCompare(menu, "visible", false)

            group8Clicks.clear()
            group8.currentIndex = 0
            mouseClick(group8, 3 + 77 + 20, 27 + 10)
            compare(group8Clicks.count, 0)
            compare(group8.currentIndex, 0)
            compare(group8.valueText(group8.valueForIndex[5]), "×")
            root.animation_speed = 800
        }

        function test_arrowClosesItsOwnMenu() {
            root.animation_speed = 10
            var p = arrowPoint(1)
            mouseClick(group8, p.x, p.y)
            compare(group8.currentMenuIndex, 1)
            mouseClick(group8, p.x, p.y)
            compare(group8.currentMenuIndex, -1)
            tryCompare(findChild(group8, "menu"), "visible", false)
            root.animation_speed = 800
        }

        function test_menuShowsOnlyMenuCounterCells() {
            group8.menuCounter = 4
            var menu = findChild(group8, "menu")
            tryCompare(menu, "height", 2 * 16 + 2)
            group8.menuCounter = 18
        }
    }
}
