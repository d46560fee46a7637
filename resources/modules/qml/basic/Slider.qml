// SPDX-License-Identifier: GPL-3.0-or-later
// Seven-segment bar; the value is the number of lit segments, minIndex to 7.
import QtQuick
import "SliderLogic.js" as SliderLogic

Item {
    id: slider
    property int minIndex: 0
    property int currentIndex: 7
    signal sliderClicked(int index)

    function setCurIndex(index) { currentIndex = index }
    function getCurIndex() { return currentIndex }

    width: 151
    height: 23

    Image {
        anchors.fill: parent
        source: sourceSlider
    }
    Repeater {
        model: 7
        delegate: Image {
            x: 5 + index * 20
            y: 1
            width: 21
            height: 21
            readonly property bool lit: mouseArea.pressed ? x < mouseArea.mouseX
                                                          : slider.currentIndex >= index + 1
            source: lit ? sourceSliderFiller1 : sourceSliderFiller0
        }
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onReleased: function(mouse) {
            slider.currentIndex = SliderLogic.sevenValue(mouse.x, slider.width, slider.minIndex)
            slider.sliderClicked(slider.currentIndex)
        }
    }
}
