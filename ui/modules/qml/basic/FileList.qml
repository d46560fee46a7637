// SPDX-License-Identifier: GPL-3.0-or-later
// Scrolling list of names with selection, right click and inline renaming.
// Keyboard: the arrows move a cursor row, Enter or Space acts as a left click on it, the menu key
// (or Shift+F10) as a right click.
import QtQuick

Rectangle {
    id: fileList
    property ListModel mdItems: ListModel {}
    property alias lvItems: listView
    property int editingIndex: -1
    // The row being renamed; the one name field of the list lies over its name.
    property Item editingRow: null
    // Owners that slide the list clear this while it moves, so no row lights up on the way.
    property bool hoverable: true
    // Row the arrow keys point at; -1 before the first arrow.
    property int keyIndex: -1
    property bool takesTabFocus: true
    // An owner that keeps the list folded away clears this until it first shows it: no rows are
    // made meanwhile (each holds a name field, two texts and two pictures), the selection is kept.
    property bool makesRows: true
    property bool showsKeyCursor: activeFocus

    signal listElementClicked(int index)
    signal listElementRightBtnClicked(int index)
    // Where the last right click was, in the list's coordinates; x is -1 when the menu key asked.
    property point contextPoint: Qt.point(-1, -1)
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
        var row = listView.itemAtIndex(index)
        if (!row)
            return
        editingIndex = index
        editingRow = row
        nameField.active = true
        var input = nameField.item
        input.text = mdItems.get(index).textX
        input.selectAll()
        input.forceActiveFocus()
    }

    function confirmEdit() {
        if (editingIndex < 0)
            return
        var index = editingIndex
        var oldName = mdItems.get(index).textX
        var input = nameField.item
        // The loaded item is typed QObject; it is the name field.
        var newName = editingRow && input ? input.text : oldName // qmllint disable type
        editingIndex = -1
        if (input)
            input.focus = false
        mdItems.setProperty(index, "textX", newName)
        editFileName_completed(oldName, newName)
    }

    function moveKey(delta) {
        if (listView.count === 0)
            return
        var from = keyIndex >= 0 ? keyIndex : (listView.currentIndex >= 0 ? listView.currentIndex : (delta > 0 ? -1 : listView.count))
        keyIndex = Math.max(0, Math.min(listView.count - 1, from + delta))
        listView.positionViewAtIndex(keyIndex, ListView.Contain)
    }

    function activateKey() {
        if (keyIndex >= 0 && keyIndex < listView.count)
            toggleSelection(keyIndex)
    }

    function contextKey() {
        var row = keyIndex >= 0 ? keyIndex : listView.currentIndex
        if (row >= 0 && row < listView.count) {
            contextPoint = Qt.point(-1, -1)
            listElementRightBtnClicked(row)
        }
    }

    activeFocusOnTab: takesTabFocus
    Accessible.role: Accessible.List
    Keys.onUpPressed: moveKey(-1)
    Keys.onDownPressed: moveKey(1)
    Keys.onReturnPressed: activateKey()
    Keys.onEnterPressed: activateKey()
    Keys.onSpacePressed: activateKey()
    Keys.onMenuPressed: contextKey()
    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
            contextKey()
            event.accepted = true
        }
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
            if (fileList.keyIndex >= count)
                fileList.keyIndex = count - 1
        }

        delegate: fileList.makesRows ? rowComponent : null

        // One name field for the whole list, over the name of the row being renamed (rows are
        // many, renaming is one at a time), made at the first rename. Inside the view it scrolls
        // with the rows.
        Loader {
            id: nameField
            active: false
            sourceComponent: TextInput {
                id: nameInput
                objectName: "nameField"
                readonly property Item row: fileList.editingRow
                x: 5
                // Centred on a whole pixel, as a centring anchor places it.
                y: row ? row.y + Math.floor((row.height - height) / 2) : 0
                // The row is the delegate below, with the name's width.
                width: row ? row.nameWidth : 0 // qmllint disable type
                visible: row !== null && fileList.editingIndex >= 0
                clip: true
                selectByMouse: true
                // The names' font (LookText's).
                font.family: globalSetting_fontFamily
                font.pixelSize: globalSetting_size
                font.bold: true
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
                    if (!activeFocus && fileList.editingIndex >= 0)
                        fileList.editingIndex = -1
                }
                // A row scrolled away takes its edit along, as its own field did.
                onRowChanged: if (row === null && fileList.editingIndex >= 0) {
                    fileList.editingIndex = -1
                    focus = false
                }
            }
        }
    }

    Component {
        id: rowComponent
        Item {
            id: row
            required property int index
            required property var model
            width: listView.width
            height: 20
            readonly property bool editing: fileList.editingIndex === index
            readonly property bool current: listView.currentIndex === index
            readonly property bool lit: current || rowMouse.containsMouse
                                        || (index === fileList.keyIndex && fileList.showsKeyCursor)
            readonly property alias nameWidth: nameText.width
            Accessible.role: Accessible.ListItem
            Accessible.name: model.textX + (model.textR !== undefined ? model.textR : "")
            Accessible.selected: current

            Image {
                x: 5
                width: parent.width - 10
                height: 1
                y: 0
                visible: row.index > 0
                source: skin.line
            }
            Image {
                x: 5
                width: parent.width - 10
                height: 1
                y: parent.height - 1
                visible: row.index < listView.count - 1
                source: skin.line
            }
            FocusRing {
                anchors.margins: 0
                visible: fileList.showsKeyCursor && index === fileList.keyIndex && keyboardUsed
            }
            MouseArea {
                id: rowMouse
                anchors.fill: parent
                hoverEnabled: fileList.hoverable
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: function(mouse) {
                    if (mouse.button === Qt.RightButton) {
                        fileList.contextPoint = mapToItem(fileList, mouse.x, mouse.y)
                        fileList.listElementRightBtnClicked(index)
                    } else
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
                text: row.model.textX
            }
            LookText {
                id: sideText
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                lit: row.lit
                text: row.model.textR !== undefined ? row.model.textR : ""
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
    FocusRing {
        anchors.margins: 0
        visible: fileList.activeFocus && fileList.keyIndex < 0 && keyboardUsed
    }
}
