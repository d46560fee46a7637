// SPDX-License-Identifier: GPL-3.0-or-later
// Four value buttons in a row; a click makes one current.
import QtQuick

Item {
    id: group
    property var valueForIndex: [0, 1, 2, 3]
    property int currentIndex: 0
    signal clicked(int index)

    function setCurIndex(index) { currentIndex = index }
    function getCurIndex() { return currentIndex }

    width: 311
    height: 30
    opacity: enabled ? 1.0 : 0.2

    Image {
        anchors.fill: parent
        source: skin.btnGroup4Base
    }
    Repeater {
        model: 4
        delegate: GroupButton {
            required property int index
            x: 3 + index * 77
            y: 4
            isCurrent: group.currentIndex === index
            label: group.valueForIndex[index] !== undefined ? group.valueForIndex[index] : ""
            onClicked: {
                group.currentIndex = index
                group.clicked(index)
            }
        }
    }
}
