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

    // Left and Right step the value, as a release on the next segment would.
    function stepBy(delta) {
        currentIndex = Math.max(minIndex, Math.min(7, currentIndex + delta))
        sliderClicked(currentIndex)
    }

    width: 151
    height: 23
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: accessibleName
    property string accessibleName: ""
    Keys.onLeftPressed: stepBy(-1)
    Keys.onRightPressed: stepBy(1)
    Keys.onDownPressed: stepBy(-1)
    Keys.onUpPressed: stepBy(1)

    Image {
        anchors.fill: parent
        source: skin.slider
    }
    Repeater {
        model: 7
        delegate: Image {
            required property int index
            x: 5 + index * 20
            y: 1
            width: 21
            height: 21
            readonly property bool lit: mouseArea.pressed ? x < mouseArea.mouseX
                                                          : slider.currentIndex >= index + 1
            source: lit ? skin.sliderFiller1 : skin.sliderFiller0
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
    FocusRing {}
}
