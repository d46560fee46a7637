// SPDX-License-Identifier: GPL-3.0-or-later
// Eight value buttons, each with a menu of values to choose from. A button whose value is 0 or
// less shows "×" and ignores clicks; its menu still opens so a value can be chosen again.
import QtQuick

Item {
    id: group
    property var valueForIndex: [0, 1, 2, 3, 4, 5, 6, 7]
    property int currentIndex: 0
    property var valueForMenuIndex: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17]
    property int currentMenuIndex: -1
    property int menuCounter: 18
    signal clicked(int index)
    signal valueChanged(int index, int value)

    function setCurIndex(index) { currentIndex = index }
    function getCurIndex() { return currentIndex }

    function valueText(value) { return value > 0 ? String(value) : "×" }

    function openMenu(index, clickX, buttonItem) {
        finishFade()
        currentMenuIndex = index
        var below = buttonItem.mapToItem(group, 0, buttonItem.height)
        menu.x = clickX - menu.width / 2
        menu.y = below.y + 5
        menu.opacity = 0
        menu.visible = true
        fadeIn.start()
    }

    function closeMenu() {
        finishFade()
        currentMenuIndex = -1
        if (menu.visible)
            fadeOut.start()
    }

    function toggleMenu(index, clickX, buttonItem) {
        if (menu.visible && currentMenuIndex === index)
            closeMenu()
        else
            openMenu(index, clickX, buttonItem)
    }

    function chooseValue(value) {
        var index = currentMenuIndex
        if (index < 0)
            return
        var values = group.valueForIndex.slice()
        values[index] = value
        group.valueForIndex = values
        valueChanged(index, value)
        closeMenu()
    }

    function finishFade() {
        if (fadeIn.running)
            fadeIn.complete()
        if (fadeOut.running)
            fadeOut.complete()
    }

    width: 311
    height: 50
    opacity: enabled ? 1.0 : 0.2
    z: menu.visible ? 10 : 0

    Image {
        anchors.fill: parent
        source: skin.btnGroup8Base
    }
    Repeater {
        model: 8
        delegate: GroupButton {
            id: button
            required property int index
            readonly property int value: Number(group.valueForIndex[index])
            x: 3 + (index % 4) * 77
            y: index < 4 ? 8 : 27
            reacts: value > 0
            isCurrent: group.currentIndex === index
            label: group.valueText(value)
            onClicked: {
                group.currentIndex = index
                group.clicked(index)
            }
            Text {
                textFormat: Text.PlainText
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Arial"
                font.bold: true
                font.pixelSize: 8
                color: arrowMouse.containsMouse || (menu.visible && group.currentMenuIndex === index)
                       ? globalSetting_color : globalSetting_color_enable
                text: "▼"
                MouseArea {
                    id: arrowMouse
                    anchors.fill: parent
                    anchors.margins: -3
                    hoverEnabled: true
                    onClicked: function(mouse) {
                        group.toggleMenu(index, mapToItem(group, mouse.x, mouse.y).x, button)
                    }
                }
            }
        }
    }

    Grid {
        id: menu
        objectName: "menu"
        visible: false
        opacity: 0
        columns: 3
        spacing: 2
        Repeater {
            model: Math.max(0, Math.min(group.menuCounter, 18))
            delegate: ButtonGroupPro_8_Menu {
                required index
                value: group.valueForMenuIndex[index] !== undefined ? group.valueForMenuIndex[index] : 0
                onClicked: group.chooseValue(value)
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
        onStopped: menu.visible = false
    }
}
