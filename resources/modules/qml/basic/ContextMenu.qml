// SPDX-License-Identifier: GPL-3.0-or-later
// A context menu: one 20 px row per entry of model, on a "#20000000" background. It is as wide as
// its widest label needs (45 px at least) and keeps its right edge at rightEdge, so longer texts
// widen it to the left. It fades in on open(); a chosen row closes it first and then is reported
// through rowChosen, once: a row of a menu that is already closing is ignored.
import QtQuick

Item {
    id: menu
    // Row texts: a list of texts, or a model whose role textRole holds them.
    property var model: []
    property string textRole: ""
    property real rightEdge: 0
    signal rowChosen(int row)

    readonly property int minimumRowWidth: 45
    readonly property int rowHeight: 20
    readonly property int labelPadding: 6

    x: rightEdge - width
    width: minimumRowWidth
    height: rows.count * rowHeight
    visible: false
    opacity: 0

    // A menu that is closing finishes closing before it opens again.
    function open() {
        if (fadeOut.running)
            fadeOut.complete()
        visible = true
        fadeIn.restart()
    }

    function close() {
        fadeIn.stop()
        fadeOut.restart()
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
            var row = rows.itemAt(i)
            if (row)
                w = Math.max(w, Math.ceil(row.labelWidth) + labelPadding)
        }
        width = w
    }

    Rectangle {
        anchors.fill: parent
        color: "#20000000"
    }
    Repeater {
        id: rows
        model: menu.model
        onItemAdded: menu.fitRows()
        onItemRemoved: menu.fitRows()
        Item {
            y: index * menu.rowHeight
            width: menu.width
            height: menu.rowHeight
            objectName: "contextRow" + index
            readonly property real labelWidth: label.implicitWidth
            onLabelWidthChanged: menu.fitRows()
            LookText {
                id: label
                objectName: "contextLabel"
                anchors.centerIn: parent
                lit: area.containsMouse
                text: menu.textRole !== "" ? model[menu.textRole] : modelData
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
