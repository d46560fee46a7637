// SPDX-License-Identifier: GPL-3.0-or-later
// Drop-down whose unfolding part is a FileList framed by the file list picture.
// Keyboard as DropdownList: Enter, Space or an arrow opens it, the arrows move in the list, Enter
// or Space chooses the row.
import QtQuick
import "UiText.js" as UiText

Item {
    id: button
    property ListModel mdItems: ListModel {}
    property bool isSelect: false
    signal listElementClicked(int index)
    signal requestToUpdateList
    signal listOpened
    signal listClosed

    readonly property int selectedRow: list.lvItems.currentIndex
    readonly property bool hasValidRow: selectedRow >= 0 && selectedRow < (mdItems ? mdItems.count : 0)

    // The rows are made from the first opening on.
    property bool rowsMade: false

    function setCurIndex(index) { list.lvItems.currentIndex = index }
    function getCurIndex() { return list.lvItems.currentIndex }
    function showList() {
        rowsMade = true
        fold.show()
    }
    function closeList() { fold.close() }

    function openList() {
        requestToUpdateList()
        list.keyIndex = selectedRow
        showList()
    }

    function keyStep(delta) {
        if (fold.popupOpen)
            list.moveKey(delta)
        else
            openList()
    }

    function keyActivate() {
        if (!fold.popupOpen)
            openList()
        else if (list.keyIndex >= 0)
            list.activateKey()
        else
            closeList()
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
    onActiveFocusChanged: if (!activeFocus) closeList()

    width: 151
    height: 23
    z: part.visible ? 1 : 0

    Unfolding {
        id: fold
        content: frame
        foldedY: -part.height
        duration: animation_speed * 0.5
        onOpeningStarted: button.listOpened()
        onOpeningEnded: button.isSelect = true
        onClosingEnded: {
            button.isSelect = false
            button.listClosed()
        }
    }

    Item {
        id: part
        y: button.height
        width: 151
        height: 201
        clip: true
        visible: fold.isOpen || fold.moving

        Image {
            id: frame
            y: -part.height
            width: 151
            height: 200
            source: skin.filelist
            FileList {
                id: list
                objectName: "fileList"
                anchors.fill: parent
                anchors.margins: 2
                makesRows: button.rowsMade
                color: "transparent"
                takesTabFocus: false
                // The arrows drive the list from the face; its cursor shows while the face has the focus.
                showsKeyCursor: button.activeFocus
                hoverable: fold.restingOpen
                mdItems: button.mdItems
                onListElementClicked: function(index) {
                    button.closeList()
                    button.listElementClicked(index)
                }
            }
        }
    }

    DropFace {
        id: face
        width: button.width
        height: button.height
        text: button.hasValidRow ? button.mdItems.get(button.selectedRow).textX
                                 : "【 " + globalSetting_stringList[UiText.OPTIONS] + " 】"
        onClicked: {
            if (fold.isOpen || fold.opening) {
                button.closeList()
            } else {
                button.requestToUpdateList()
                button.showList()
            }
        }
    }
    FocusRing {
        target: button
        anchors.fill: face
    }
}
