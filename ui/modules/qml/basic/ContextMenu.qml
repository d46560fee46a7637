// SPDX-License-Identifier: GPL-3.0-or-later
// A context menu: one 20 px row per entry of model, on a dark background opaque enough to read over
// what it covers. It is as wide as its widest label needs (45 px at least) and keeps its right edge
// at rightEdge, so longer texts widen it to the left. It fades in on open(); a chosen row closes it
// first and then is reported through rowChosen, once: a row of a menu that is already closing is
// ignored. Driven by the keyboard (takeKeys) the arrows move between rows and Enter or Space
// chooses; Escape closes it as its last row (CANCEL) does, and the focus goes back to returnFocus.
import QtQuick
import "PopupStack.js" as PopupStack

Item {
    id: menu
    // Row texts: a list of texts, or a model whose role textRole holds them.
    property var model: []
    property string textRole: ""
    property real rightEdge: 0
    // Row the arrow keys point at; -1 while the pointer is used.
    property int keyRow: -1
    property Item returnFocus: null
    signal rowChosen(int row)

    readonly property bool popupOpen: visible && !fadeOut.running
    function closePopup() { choose(rows.count - 1) }

    // After open(): the keyboard drives the menu.
    function takeKeys(focusAfter) {
        keyRow = 0
        returnFocus = focusAfter === undefined ? null : focusAfter
        forceActiveFocus()
    }

    Accessible.role: Accessible.PopupMenu
    Keys.onUpPressed: keyRow = Math.max(0, keyRow - 1)
    Keys.onDownPressed: keyRow = Math.min(rows.count - 1, keyRow + 1)
    Keys.onReturnPressed: choose(keyRow)
    Keys.onEnterPressed: choose(keyRow)
    Keys.onSpacePressed: choose(keyRow)

    readonly property int minimumRowWidth: 45
    readonly property int rowHeight: 20
    // Room on each side of the widest label, so no text touches the border.
    readonly property int labelPadding: 2 * 10

    x: rightEdge - width
    width: minimumRowWidth
    height: rows.count * rowHeight
    visible: false
    opacity: 0

    // A menu that is closing finishes closing before it opens again.
    function open() {
        if (fadeOut.running)
            fadeOut.complete()
        keyRow = -1
        visible = true
        fadeIn.restart()
        PopupStack.opened(menu)
    }

    function close() {
        fadeIn.stop()
        fadeOut.restart()
        PopupStack.closed(menu)
        if (activeFocus && returnFocus)
            returnFocus.forceActiveFocus()
    }

    function choose(row) {
        if (fadeOut.running || !visible)
            return
        close()
        rowChosen(row)
    }

    function fitRows() {
        var w = minimumRowWidth
        for (var i = 0; i < rows.count; ++i) {
            // Repeater.itemAt() is typed Item; the delegate is the row below.
            var row = rows.itemAt(i)
            if (row)
                w = Math.max(w, Math.ceil(row.labelWidth) + labelPadding) // qmllint disable type
        }
        width = w
    }

    Rectangle {
        anchors.fill: parent
        color: "#E6000000"
        border.width: 1
        border.color: globalSetting_color_enable
    }
    Repeater {
        id: rows
        model: menu.model
        onItemAdded: menu.fitRows()
        onItemRemoved: menu.fitRows()
        Item {
            required property int index
            required property var model
            y: index * menu.rowHeight
            width: menu.width
            height: menu.rowHeight
            objectName: "contextRow" + index
            readonly property real labelWidth: label.implicitWidth
            onLabelWidthChanged: menu.fitRows()
            Accessible.role: Accessible.MenuItem
            Accessible.name: label.text
            FocusRing { visible: menu.activeFocus && index === menu.keyRow && keyboardUsed }
            LookText {
                id: label
                objectName: "contextLabel"
                anchors.centerIn: parent
                lit: area.containsMouse || (menu.activeFocus && index === menu.keyRow)
                text: menu.textRole !== "" ? model[menu.textRole] : model.modelData
            }
            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                onClicked: menu.choose(index)
            }
        }
    }

    NumberAnimation {
        id: fadeIn
        target: menu
        property: "opacity"
        from: 0
        to: 1
        duration: animation_speed * 1.5
        easing.type: Easing.OutExpo
    }
    NumberAnimation {
        id: fadeOut
        target: menu
        property: "opacity"
        to: 0
        duration: animation_speed
        easing.type: Easing.OutExpo
        alwaysRunToEnd: true
        onStopped: menu.visible = false
    }
}
