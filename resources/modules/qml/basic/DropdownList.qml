// SPDX-License-Identifier: GPL-3.0-or-later
// Drop-down list: a face showing the chosen row and a list of rows unfolding below it.
import QtQuick

Item {
    id: dropdown
    property ListModel mdItems: ListModel {}
    property bool isSelect: false
    property int defaultIndex: -1
    signal listElementClicked(int index)
    signal listOpened
    signal listClosed

    readonly property int rowCount: mdItems ? mdItems.count : 0
    readonly property bool hasValidRow: defaultIndex >= 0 && defaultIndex < rowCount

    function setCurIndex(index) { defaultIndex = index }
    function getCurIndex() { return defaultIndex }
    function showList() { fold.show() }
    function closeList() { fold.close() }

    width: 151
    height: 23
    // The unfolded rows hang over whatever lies below the control.
    z: part.visible ? 1 : 0

    Unfolding {
        id: fold
        objectName: "fold"
        content: rows
        foldedY: -part.height
        duration: animation_speed * (0.1 + 0.05 * dropdown.rowCount)
        onOpeningStarted: dropdown.listOpened()
        onOpeningEnded: dropdown.isSelect = true
        onClosingEnded: {
            dropdown.isSelect = false
            dropdown.listClosed()
        }
    }

    Item {
        id: part
        y: dropdown.height - 1
        width: dropdown.width
        height: dropdown.rowCount * (dropdown.height - 1) + 2
        clip: true
        visible: fold.isOpen || fold.moving

        Item {
            id: rows
            y: -part.height
            width: part.width
            height: part.height
            Repeater {
                model: dropdown.mdItems
                delegate: Item {
                    y: index * (dropdown.height - 1)
                    width: dropdown.width
                    height: dropdown.height
                    Image {
                        anchors.fill: parent
                        source: sourceSlider
                    }
                    LookText {
                        objectName: "rowText" + index
                        x: 10
                        width: parent.width - 20
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        lit: rowMouse.containsMouse || index === dropdown.defaultIndex
                        text: model.textX
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: fold.restingOpen
                        onClicked: {
                            dropdown.defaultIndex = index
                            dropdown.closeList()
                            dropdown.listElementClicked(index)
                        }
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
                                   : "【 " + globalSetting_stringList[1] + " 】"
        onClicked: fold.toggle()
    }
}
