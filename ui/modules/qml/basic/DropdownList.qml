// SPDX-License-Identifier: GPL-3.0-or-later
// Drop-down list: a face showing the chosen row and a list of rows unfolding below it.
// Keyboard: Enter, Space or an arrow opens it; the arrows move between rows, Enter or Space
// chooses the row, Escape closes it (through the root's Escape handling).
import QtQuick
import "UiText.js" as UiText

Item {
    id: dropdown
    property ListModel mdItems: ListModel {}
    property bool isSelect: false
    property int defaultIndex: -1
    // A list low in its panel unfolds above its face, so its rows stay inside the panel.
    property bool unfoldsUpward: false
    signal listElementClicked(int index)
    signal listOpened
    signal listClosed

    readonly property int rowCount: mdItems ? mdItems.count : 0
    readonly property bool hasValidRow: defaultIndex >= 0 && defaultIndex < rowCount

    // Row the arrow keys point at while the list is open.
    property int keyRow: -1
    // The rows are made at the first opening: a page holds a dozen lists that are never opened,
    // and a closed list of language names would open the CJK faces for texts nobody sees.
    property bool rowTextsShown: false

    function setCurIndex(index) { defaultIndex = index }
    function getCurIndex() { return defaultIndex }
    function showList() { fold.show() }
    function closeList() { fold.close() }

    function chooseRow(index) {
        defaultIndex = index
        closeList()
        listElementClicked(index)
    }

    function openByKey() {
        keyRow = hasValidRow ? defaultIndex : 0
        showList()
    }

    function keyStep(delta) {
        if (!fold.popupOpen) {
            openByKey()
            return
        }
        if (rowCount > 0)
            keyRow = Math.max(0, Math.min(rowCount - 1, keyRow + delta))
    }

    function keyActivate() {
        if (fold.popupOpen && keyRow >= 0 && keyRow < rowCount)
            chooseRow(keyRow)
        else if (fold.popupOpen)
            closeList()
        else
            openByKey()
    }

    activeFocusOnTab: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: face.text
    Accessible.onPressAction: keyActivate()
    Keys.onReturnPressed: keyActivate()
    Keys.onEnterPressed: keyActivate()
    Keys.onSpacePressed: keyActivate()
    Keys.onUpPressed: keyStep(-1)
    Keys.onDownPressed: keyStep(1)
    // Leaving the control by Tab closes its list.
    onActiveFocusChanged: if (!activeFocus) closeList()

    width: 151
    height: 23
    // The unfolded rows hang over whatever lies below the control.
    z: part.visible ? 1 : 0

    Unfolding {
        id: fold
        objectName: "fold"
        content: rows
        foldedY: dropdown.unfoldsUpward ? part.height : -part.height
        duration: animation_speed * (0.1 + 0.05 * dropdown.rowCount)
        onOpeningStarted: {
            dropdown.rowTextsShown = true
            dropdown.listOpened()
        }
        onOpeningEnded: dropdown.isSelect = true
        onClosingEnded: {
            dropdown.isSelect = false
            dropdown.listClosed()
        }
    }

    Item {
        id: part
        y: dropdown.unfoldsUpward ? 1 - height : dropdown.height - 1
        width: dropdown.width
        height: dropdown.rowCount * (dropdown.height - 1) + 2
        clip: true
        visible: fold.isOpen || fold.moving

        Item {
            id: rows
            y: fold.foldedY
            width: part.width
            height: part.height
            Repeater {
                model: dropdown.rowTextsShown ? dropdown.mdItems : null
                delegate: Item {
                    id: row
                    required property int index
                    required property var model
                    y: index * (dropdown.height - 1)
                    width: dropdown.width
                    height: dropdown.height
                    Image {
                        anchors.fill: parent
                        source: skin.slider
                    }
                    FocusRing {
                        anchors.margins: 1
                        visible: dropdown.activeFocus && index === dropdown.keyRow && keyboardUsed
                    }
                    LookText {
                        objectName: "rowText" + row.index
                        x: 10
                        width: parent.width - 20
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        lit: rowMouse.containsMouse || row.index === dropdown.defaultIndex
                             || (row.index === dropdown.keyRow && dropdown.activeFocus)
                        text: row.model.textX
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: fold.restingOpen
                        onClicked: dropdown.chooseRow(index)
                    }
                }
            }
        }
    }

    DropFace {
        id: face
        objectName: "face"
        width: dropdown.width
        height: dropdown.height
        text: dropdown.hasValidRow ? dropdown.mdItems.get(dropdown.defaultIndex).textX
                                   : "【 " + globalSetting_stringList[UiText.OPTIONS] + " 】"
        onClicked: fold.toggle()
    }
    FocusRing {
        target: dropdown
        anchors.fill: face
    }
}
