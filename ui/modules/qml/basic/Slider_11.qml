// SPDX-License-Identifier: GPL-3.0-or-later
// Eleven-segment bar with values 0 to 10; the first segment is always lit.
import QtQuick
import "SliderLogic.js" as SliderLogic

Item {
    id: slider
    property int currentIndex: 5
    signal sliderClicked(int index)

    function setCurIndex(index) { currentIndex = index }
    function getCurIndex() { return currentIndex }

    width: 315
    height: 24

    Image {
        anchors.fill: parent
        source: skin.slider11Base
    }
    Repeater {
        model: 11
        delegate: Image {
            required property int index
            x: 3 + index * 28
            y: 7
            width: 26
            height: 10
            readonly property bool lit: mouseArea.pressed ? (index === 0 || x < mouseArea.mouseX)
                                                          : slider.currentIndex >= index
            source: lit ? skin.slider11Filler1 : skin.slider11Filler0
        }
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onReleased: function(mouse) {
            slider.currentIndex = SliderLogic.elevenValue(mouse.x, slider.width)
            slider.sliderClicked(slider.currentIndex)
        }
    }
}
