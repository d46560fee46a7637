// SPDX-License-Identifier: GPL-3.0-or-later
// Something to choose by a click, or from the keyboard: Tab reaches it, Enter, Return and Space
// choose it. The owner draws it (palette entries, LOOP) and reacts to chosen.
import QtQuick

Item {
    id: choosable
    property string accessibleName: ""
    property bool checked: false
    readonly property alias hovered: area.containsMouse
    signal chosen

    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: accessibleName
    Accessible.checked: checked
    Accessible.onPressAction: chosen()
    Keys.onReturnPressed: chosen()
    Keys.onEnterPressed: chosen()
    Keys.onSpacePressed: chosen()

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: choosable.chosen()
    }
    FocusRing {}
}
