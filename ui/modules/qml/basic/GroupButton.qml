// SPDX-License-Identifier: GPL-3.0-or-later
// One button of a button group: lit while hovered or current, labelled with its value.
import QtQuick

Item {
    id: groupButton
    property bool isCurrent: false
    property string label: ""
    property bool reacts: true
    readonly property alias hovered: mouseArea.containsMouse
    signal clicked(real x, real y)

    width: 74
    height: 20

    Image {
        anchors.fill: parent
        source: groupButton.isCurrent || mouseArea.containsMouse ? skin.btnGroupFiller1 : skin.btnGroupFiller0
    }
    LookText {
        anchors.centerIn: parent
        font.pixelSize: 11
        lit: true
        text: groupButton.label
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        enabled: groupButton.reacts
        hoverEnabled: true
        onClicked: function(mouse) { groupButton.clicked(mouse.x, mouse.y) }
    }
}
