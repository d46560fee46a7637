// SPDX-License-Identifier: GPL-3.0-or-later
// Scrolling list of names with selection, right click and inline renaming.
import QtQuick

Rectangle {
    id: fileList
    property ListModel mdItems: ListModel {}
    property alias lvItems: listView
    property int editingIndex: -1
    // Owners that slide the list clear this while it moves, so no row lights up on the way.
    property bool hoverable: true

    signal listElementClicked(int index)
    signal listElementRightBtnClicked(int index)
    signal editFileName_start(int tarIndex)
    signal editFileName_stop()
    signal editFileName_completed(string oldName, string newName)

    function editFileName(index) { editFileName_start(index) }
    function stopEditFileName() { editFileName_stop() }

    width: 151
    height: 200
    color: "#FF000000"

    onEditFileName_start: function(tarIndex) { beginEdit(tarIndex) }
    onEditFileName_stop: confirmEdit()

    function beginEdit(index) {
        if (index < 0 || index >= listView.count)
            return
        confirmEdit()
        listView.positionViewAtIndex(index, ListView.Contain)
        editingIndex = index
        var row = listView.itemAtIndex(index)
        if (row)
            row.startEditing()
    }

    function confirmEdit() {
        if (editingIndex < 0)
            return
        var index = editingIndex
        var row = listView.itemAtIndex(index)
        var oldName = mdItems.get(index).textX
        var newName = row ? row.editedText : oldName
        editingIndex = -1
        if (row)
            row.endEditing()
        mdItems.setProperty(index, "textX", newName)
        editFileName_completed(oldName, newName)
    }

    function toggleSelection(index) {
        listView.currentIndex = listView.currentIndex === index ? -1 : index
        listElementClicked(listView.currentIndex)
    }

    ListView {
        id: listView
        anchors.fill: parent
        clip: true
        spacing: -1
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        model: fileList.mdItems
        // A new list starts without a selection (the view would otherwise pick its first row).
        onModelChanged: currentIndex = -1
        onCountChanged: {
            if (count === 0) {
                currentIndex = -1
                fileList.editingIndex = -1
            }
        }

        delegate: Item {
            id: row
            width: listView.width
            height: 20
            readonly property bool editing: fileList.editingIndex === index
            readonly property bool lit: ListView.isCurrentItem || rowMouse.containsMouse
            readonly property string editedText: nameInput.text

            function startEditing() {
                nameInput.text = model.textX
                nameInput.selectAll()
                nameInput.forceActiveFocus()
            }
            function endEditing() {
                nameInput.focus = false
            }

            Image {
                x: 5
                width: parent.width - 10
                height: 1
                y: 0
                visible: index > 0
                source: sourceLine
            }
            Image {
                x: 5
                width: parent.width - 10
                height: 1
                y: parent.height - 1
                visible: index < listView.count - 1
                source: sourceLine
            }
            MouseArea {
                id: rowMouse
                anchors.fill: parent
                hoverEnabled: fileList.hoverable
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: function(mouse) {
                    if (mouse.button === Qt.RightButton)
                        fileList.listElementRightBtnClicked(index)
                    else
                        fileList.toggleSelection(index)
                }
            }
            LookText {
                id: nameText
                x: 5
                width: parent.width - 10 - (sideText.text.length > 0 ? sideText.implicitWidth + 5 : 0)
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                visible: !row.editing
                lit: row.lit
                text: model.textX
            }
            TextInput {
                id: nameInput
                x: 5
                width: nameText.width
                anchors.verticalCenter: parent.verticalCenter
                visible: row.editing
                clip: true
                selectByMouse: true
                font: nameText.font
                color: globalSetting_color
                selectionColor: globalSetting_color_enable
                selectedTextColor: "#FF000000"
                onAccepted: fileList.confirmEdit()
                Keys.onEscapePressed: {
                    fileList.editingIndex = -1
                    focus = false
                }
                onActiveFocusChanged: {
                    // Leaving the field without Enter abandons the edit.
                    if (!activeFocus && row.editing)
                        fileList.editingIndex = -1
                }
            }
            LookText {
                id: sideText
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                lit: row.lit
                text: model.textR !== undefined ? model.textR : ""
            }
        }
    }

    Rectangle {
        id: scrollBar
        x: fileList.width - width
        y: listView.visibleArea.yPosition * listView.height
        width: 5
        height: listView.visibleArea.heightRatio * listView.height
        radius: 2.5
        opacity: 0.5
        color: barMouse.containsMouse || barMouse.pressed ? globalSetting_color : globalSetting_color_enable
        visible: listView.count > 0 && height + 1 < listView.height

        MouseArea {
            id: barMouse
            anchors.fill: parent
            hoverEnabled: fileList.hoverable
            property real pressY: 0
            property real pressBarY: 0
            onPressed: function(mouse) {
                pressY = mapToItem(fileList, mouse.x, mouse.y).y
                pressBarY = scrollBar.y
            }
            onPositionChanged: function(mouse) {
                if (!pressed)
                    return
                var pointerY = mapToItem(fileList, mouse.x, mouse.y).y
                var barY = Math.max(0, Math.min(listView.height - scrollBar.height,
                                                pressBarY + pointerY - pressY))
                listView.contentY = listView.originY + barY / listView.height * listView.contentHeight
            }
        }
    }
}
