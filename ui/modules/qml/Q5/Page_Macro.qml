// SPDX-License-Identifier: GPL-3.0-or-later
// Macro page: the macro library on the left, the steps of the selected macro on the right, and
// the entries that add key presses, mouse buttons and pauses. Every edit is saved at once.
import QtQuick
import "../basic"
import "MacroPageLogic.js" as Logic
import "../basic/LookDefaults.js" as LookDefaults
import "../basic/UiText.js" as UiText

Item {
    id: pageMacro
    width: 759
    height: 396

    property bool isRecordStart: false
    property string scrapbook: ""
    property bool isUnlimitedCopy: false
    property int delayValue: Logic.INITIAL_DELAY
    // The macro row whose name is being edited inline.
    property int renameRow: -1

    readonly property bool hasCurrentMacro: getCurrentMacroName() !== ""
    readonly property int selectedStep: stepList.lvItems.currentIndex
    readonly property bool hasSelectedStep: selectedStep >= 0 && selectedStep < stepModel.count

    // The controls, for tests and for the main page.
    readonly property alias macroList: macroList
    readonly property alias stepList: stepList
    readonly property alias macroModel: macroModel
    readonly property alias stepModel: stepModel
    readonly property alias menuModel: menuModel
    readonly property alias contextMenu: contextMenu
    readonly property alias keyField: keyField
    readonly property alias mouseList: mouseList
    readonly property alias delayInput: delayInput
    readonly property alias recordButton: recordButton
    readonly property alias stopButton: stopButton
    readonly property alias deleteButton: deleteButton
    readonly property alias cutButton: cutButton
    readonly property alias pasteButton: pasteButton
    readonly property alias copyButton: copyButton
    readonly property alias keyAddButton: keyAddButton
    readonly property alias mouseAddButton: mouseAddButton
    readonly property alias delayAddButton: delayAddButton

    function initUI() {
        refreshMacroFiles()
    }

    // --- What the page shows, kept while the main page lets it go ---------------------------------

    // The macro by name (the library may change meanwhile); the steps are read again from its file.
    function keptState() {
        return { macro: getCurrentMacroName(), macroY: macroList.lvItems.contentY, step: selectedStep,
                 stepY: stepList.lvItems.contentY, scrapbook: scrapbook, unlimited: isUnlimitedCopy,
                 delay: delayValue, keyCode: keyField.tmpKeycodeUSB, mouseRow: mouseList.getCurIndex() }
    }
    function restoreKept(s) {
        scrapbook = s.scrapbook
        isUnlimitedCopy = s.unlimited
        delayValue = s.delay
        delayInput.text = String(s.delay)
        if (s.keyCode > 0)
            keyField.setKeycodeUSB(s.keyCode)
        mouseList.setCurIndex(s.mouseRow)
        macroList.lvItems.currentIndex = s.macro === "" ? -1 : Logic.indexOfName(macroModel, s.macro)
        refreshMacroActions()
        if (s.step < stepModel.count)
            stepList.lvItems.currentIndex = s.step
        macroList.lvItems.contentY = s.macroY
        stepList.lvItems.contentY = s.stepY
    }
    function canRelease() {
        return !isRecordStart && renameRow < 0 && !contextMenu.visible && !keyField.isSelect
    }

    function translateStrings() {
        var t = globalSetting_stringList
        for (var m = 0; m < mouseModel.count; ++m)
            mouseModel.setProperty(m, "textX", Logic.mouseRowText(t, m))
        for (var i = 0; i < Logic.MENU_STRING_ENTRIES.length; ++i)
            menuModel.setProperty(i, "textX", LookDefaults.uiString(globalSetting_stringList, Logic.MENU_STRING_ENTRIES[i]))
    }

    function detectKeyboard(isDown, usbCode) {
        keyField.detectKeyboard(isDown, usbCode)
        if (!isRecordStart)
            return
        var name = _KeyCodeString.keycodeTostr(usbCode)
        if (name === undefined || name === null || String(name) === "")
            return
        stepModel.append(Logic.splitStepLine(Logic.recordedLine(isDown, String(name))))
        stepList.lvItems.positionViewAtEnd()
    }

    function refreshMacroFiles() {
        macroModel.clear()
        var names = ui_View.getMacroIniNames()
        for (var i = 0; i < names.length; ++i)
            macroModel.append({ textX: Logic.macroNameOfFile(names[i]), textR: "" })
    }

    function refreshMacroActions() {
        var name = getCurrentMacroName()
        Logic.fillSteps(stepModel, name === "" ? [] : ui_View.loadMacroIni(name))
        stepList.lvItems.currentIndex = -1
    }

    function getCurrentMacroName() {
        var i = macroList.lvItems.currentIndex
        return i >= 0 && i < macroModel.count ? String(macroModel.get(i).textX) : ""
    }

    function getAllMacroActions() {
        return Logic.allLines(stepModel)
    }

    function getCurrentMacroActions() {
        return hasSelectedStep ? Logic.joinStepLine(stepModel.get(selectedStep)) : ""
    }

    function save() {
        if (ui_View.saveMacroIni(getCurrentMacroName(), getAllMacroActions()) !== true)
            stepModel.clear()
    }

    function insertAndSave(lines) {
        var at = Logic.insertionIndex(stepModel.count, selectedStep)
        var selection = Logic.insertLines(stepModel, selectedStep, lines)
        if (selection >= 0)
            stepList.lvItems.currentIndex = selection
        // The list follows the new rows, so what was added is in sight.
        stepList.lvItems.positionViewAtIndex(at + lines.length - 1, ListView.Contain)
        save()
    }

    // After a row goes, the row that moved into its place is selected, if there is one.
    function removeSelectedStep() {
        var at = selectedStep
        stepModel.remove(at)
        stepList.lvItems.currentIndex = at < stepModel.count ? at : -1
    }

    function startRecord() {
        if (!hasCurrentMacro || isRecordStart)
            return
        stepModel.clear()
        isRecordStart = true
    }

    function stopRecord() {
        if (!isRecordStart)
            return
        isRecordStart = false
        save()
    }

    function addKey() {
        if (!hasCurrentMacro || keyField.tmpKeyString === "")
            return
        insertAndSave(Logic.pressAndRelease(keyField.tmpKeyString))
    }

    function addMouseButton() {
        var row = mouseList.getCurIndex()
        if (!hasCurrentMacro || row < 0 || row >= mouseModel.count)
            return
        var name = _KeyCodeString.mousecodeTostr(Logic.MOUSE_FIRST_CODE + row)
        if (name === undefined || name === null || String(name) === "")
            return
        insertAndSave(Logic.pressAndRelease(String(name)))
    }

    // Takes the typed delay (at least the minimum; no number keeps the last value), shows it and
    // leaves the input.
    function takeDelay() {
        delayValue = Logic.delayFromText(delayInput.text, delayValue)
        delayInput.text = String(delayValue)
        delayInput.focus = false
    }

    function addDelay() {
        if (delayInput.activeFocus)
            takeDelay()
        if (!hasCurrentMacro)
            return
        insertAndSave([Logic.delayLine(delayValue)])
    }

    function deleteStep() {
        if (!hasSelectedStep)
            return
        removeSelectedStep()
        save()
    }

    function cutStep() {
        if (!hasSelectedStep)
            return
        Logic.putOnClipboard(pageMacro, getCurrentMacroActions(), false)
        removeSelectedStep()
        save()
    }

    function copyStep() {
        if (!hasSelectedStep)
            return
        Logic.putOnClipboard(pageMacro, getCurrentMacroActions(), true)
    }

    function pasteStep() {
        if (scrapbook === "" || !hasCurrentMacro)
            return
        insertAndSave([Logic.takeFromClipboard(pageMacro)])
    }

    // At the pointer (its top left corner there) when a click asked for it, else beside the row;
    // either way inside the page.
    function openMenu(row, point) {
        if (row < 0 || row >= macroModel.count)
            return
        contextMenu.macroName = String(macroModel.get(row).textX)
        contextMenu.macroRow = row
        var left = 74
        var top = row * 20 - (macroList.lvItems.contentY - macroList.lvItems.originY) + 40
        if (point !== undefined && point.x >= 0) {
            var p = macroList.mapToItem(pageMacro, point.x, point.y)
            left = p.x
            top = p.y
        }
        contextMenu.rightEdge = Math.min(left + contextMenu.width, pageMacro.width - 4)
        contextMenu.y = Math.max(0, Math.min(top, pageMacro.height - contextMenu.height - 4))
        contextMenu.open()
    }

    function openMenuByKey(row) {
        openMenu(row)
        contextMenu.takeKeys(macroList)
    }

    function chooseMenuRow(menuRow) {
        contextMenu.choose(menuRow)
    }

    // Row of the context menu, chosen once the menu closes.
    function runMenuRow(menuRow) {
        var name = contextMenu.macroName
        var row = contextMenu.macroRow
        switch (menuRow) {
        case Logic.MENU_LOAD:
            ui_View.loadMacroIniFromFile(name)
            if (name === getCurrentMacroName())
                refreshMacroActions()
            break
        case Logic.MENU_SAVE:
            ui_View.saveMacroIniToFile(name)
            break
        case Logic.MENU_RENAME:
            macroList.editFileName(row)
            break
        default:
            break
        }
    }

    // The list shows what the library holds afterwards: a refused rename (name taken, or not a
    // plain file name) shows the old name again instead of a row whose edits would go nowhere.
    function renameMacro(oldName, newName) {
        var editedWasSelected = renameRow >= 0 && renameRow === macroList.lvItems.currentIndex
        var selectedName = getCurrentMacroName()
        renameRow = -1
        if (newName !== oldName && Logic.isPlainName(newName))
            ui_View.renameMacroIniFile(oldName, newName)
        refreshMacroFiles()
        if (editedWasSelected)
            selectedName = Logic.indexOfName(macroModel, oldName) < 0 ? newName : oldName
        var selection = selectedName === "" ? -1 : Logic.indexOfName(macroModel, selectedName)
        macroList.lvItems.currentIndex = selection
        if (selection < 0 && selectedName !== "")
            stepModel.clear()
    }

    ListModel { id: macroModel }
    ListModel { id: stepModel }
    ListModel {
        id: menuModel
        ListElement { textX: "LOAD"; textR: "" }
        ListElement { textX: "SAVE"; textR: "" }
        ListElement { textX: "RENAME"; textR: "" }
        ListElement { textX: "CANCEL"; textR: "" }
    }
    ListModel {
        id: mouseModel
        Component.onCompleted: {
            for (var i = 0; i < Logic.MOUSE_ROWS.length; ++i)
                append({ textX: Logic.mouseRowText(globalSetting_stringList, i) })
        }
    }

    CommonPageBox {
        id: background
    }

    // Macro list
    Image {
        x: 118
        y: 52
        source: skin.btnFileListFrame
    }
    Rectangle {
        id: macroHeader
        x: 119
        y: 55
        width: 141
        height: 21
        color: "#80000000"
        LookText {
            anchors.centerIn: parent
            lit: true
            text: globalSetting_stringList[UiText.MACRO]
        }
    }
    FileList {
        id: macroList
        x: macroHeader.x
        y: macroHeader.y + 22
        width: 141
        height: 198
        color: "#80000000"
        mdItems: macroModel
        enabled: !pageMacro.isRecordStart
        // The list has already toggled its selection.
        onListElementClicked: pageMacro.refreshMacroActions()
        onListElementRightBtnClicked: function(index) {
            if (contextPoint.x < 0)
                pageMacro.openMenuByKey(index)
            else
                pageMacro.openMenu(index, contextPoint)
        }
        onEditFileName_start: function(tarIndex) { pageMacro.renameRow = tarIndex }
        onEditFileName_completed: function(oldName, newName) { pageMacro.renameMacro(oldName, newName) }
    }

    // Step list
    Image {
        x: 467
        y: 52
        source: skin.btnFileListFrame
    }
    Item {
        id: stepHeader
        x: 468
        y: 55
        width: 141
        height: 21
        LookText {
            anchors.centerIn: parent
            lit: true
            text: globalSetting_stringList[UiText.ACTION]
        }
        Button_2state {
            id: recordButton
            x: stopButton.x - width - 2
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            source0: skin.record0
            source1: skin.record1
            enabled: pageMacro.hasCurrentMacro && !pageMacro.isRecordStart
            onClicked: pageMacro.startRecord()
        }
        Button_2state {
            id: stopButton
            x: parent.width - width - 2
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            source0: skin.stop0
            source1: skin.stop1
            enabled: pageMacro.isRecordStart
            onClicked: pageMacro.stopRecord()
        }
    }
    FileList {
        id: stepList
        x: stepHeader.x
        y: stepHeader.y + 22
        width: 141
        height: 198
        mdItems: stepModel
    }
    // A Wayland session gives keys to the focused window only: recording hears no other window.
    LookText {
        objectName: "windowOnlyRecording"
        x: 118
        y: stepList.y + stepList.height + 4
        width: stepList.x + stepList.width - x
        horizontalAlignment: Text.AlignHCenter
        visible: pageMacro.isRecordStart && Qt.platform.pluginName.startsWith("wayland")
        lit: true
        text: globalSetting_stringList[UiText.HINT_WAYLAND_RECORDING]
    }

    // Edit column: delete, cut, paste, copy, each with its name beside it while hovered.
    Rectangle {
        id: editColumn
        x: 446
        y: 77
        width: 21
        height: 87
        color: "#80000000"

        Button_2state {
            id: deleteButton
            accessibleName: globalSetting_stringList[UiText.DELETE]
            y: 0
            width: 21
            height: 21
            source0: skin.delete0
            source1: skin.delete1
            enabled: pageMacro.hasSelectedStep
            onClicked: pageMacro.deleteStep()
        }
        Button_2state {
            id: cutButton
            accessibleName: globalSetting_stringList[UiText.CUT]
            y: 22
            width: 21
            height: 21
            source0: skin.cut0
            source1: skin.cut1
            enabled: pageMacro.hasSelectedStep
            onClicked: pageMacro.cutStep()
        }
        Button_2state {
            id: pasteButton
            accessibleName: globalSetting_stringList[UiText.PASTE]
            y: 44
            width: 21
            height: 21
            source0: skin.paste0
            source1: skin.paste1
            enabled: pageMacro.scrapbook !== "" && pageMacro.hasCurrentMacro
            onClicked: pageMacro.pasteStep()
        }
        Button_2state {
            id: copyButton
            accessibleName: globalSetting_stringList[UiText.COPY]
            y: 66
            width: 21
            height: 21
            source0: skin.copy0
            source1: skin.copy1
            enabled: pageMacro.hasSelectedStep
            onClicked: pageMacro.copyStep()
        }
        Repeater {
            model: [{ button: deleteButton, entry: 80, whenEnabled: false },
                    { button: cutButton, entry: 81, whenEnabled: false },
                    { button: pasteButton, entry: 82, whenEnabled: true },
                    { button: copyButton, entry: 83, whenEnabled: false }]
            delegate: LookText {
                required property int index
                required property var modelData
                objectName: "editLabel" + index
                anchors.right: parent.right
                anchors.rightMargin: parent.width + 10
                y: modelData.button.y + (modelData.button.height - height) / 2
                lit: true
                // The paste label shows only while there is something to paste.
                visible: modelData.button.mouse.containsMouse && (!modelData.whenEnabled || modelData.button.enabled)
                text: globalSetting_stringList[modelData.entry]
            }
        }
    }

    // Entry block: mouse button list above the key field, delay field below it, an add button
    // right of each.
    KeyInput_2 {
        id: keyField
        x: 290
        y: 205
        keyCaption: LookDefaults.uiString(globalSetting_stringList, UiText.KEY)
        emptyCaption: keyCaption + "【 " + LookDefaults.uiString(globalSetting_stringList, UiText.PRESS_ANY) + " 】"
    }
    Item {
        id: delayField
        x: keyField.x
        y: keyField.y + keyField.height - 1
        width: 151
        height: 23
        Image {
            anchors.fill: parent
            source: skin.slider
        }
        Row {
            anchors.centerIn: parent
            // A long translation of DELAY is set smaller to stay in the field.
            scale: Math.min(1, (delayField.width - 6) / Math.max(1, implicitWidth))
            LookText {
                anchors.verticalCenter: parent.verticalCenter
                lit: delayInput.activeFocus
                text: LookDefaults.uiString(globalSetting_stringList, UiText.DELAY) + "【 "
            }
            TextInput {
                id: delayInput
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                horizontalAlignment: TextInput.AlignHCenter
                font.family: globalSetting_fontFamily
                font.pixelSize: globalSetting_size
                font.bold: true
                color: activeFocus ? globalSetting_color : globalSetting_color_enable
                selectionColor: globalSetting_color_enable
                selectedTextColor: "#FF000000"
                selectByMouse: true
                maximumLength: 5
                validator: IntValidator { bottom: 0; top: Logic.MAX_DELAY }
                text: String(Logic.INITIAL_DELAY)
                Keys.onReturnPressed: pageMacro.takeDelay()
                Keys.onEnterPressed: pageMacro.takeDelay()
                // Leaving the input any other way takes the number as well, so the shown delay
                // is always the one that gets added.
                onActiveFocusChanged: if (!activeFocus) pageMacro.takeDelay()
            }
            LookText {
                anchors.verticalCenter: parent.verticalCenter
                lit: delayInput.activeFocus
                text: " 】" + LookDefaults.uiString(globalSetting_stringList, UiText.MILLISECONDS)
            }
        }
    }
    DropdownList {
        id: mouseList
        x: keyField.x
        y: keyField.y - height + 1
        mdItems: mouseModel
        defaultIndex: 0
    }

    // The frame is the button's own picture: one item fewer per button.
    component AddButton: Image {
        property alias button: addButton
        signal clicked
        width: 21
        height: 21
        source: skin.btnFrame
        Button_2state {
            id: addButton
            anchors.fill: parent
            source0: skin.add0
            source1: skin.add1
            onClicked: parent.clicked()
        }
    }
    AddButton {
        id: mouseAddButton
        x: mouseList.x + mouseList.width + 5
        y: mouseList.y + (mouseList.height - height) / 2
        enabled: pageMacro.hasCurrentMacro && mouseList.getCurIndex() >= 0
        onClicked: pageMacro.addMouseButton()
    }
    AddButton {
        id: keyAddButton
        x: keyField.x + keyField.width + 5
        y: keyField.y + (keyField.height - height) / 2
        enabled: pageMacro.hasCurrentMacro && keyField.tmpKeyString !== ""
        onClicked: pageMacro.addKey()
    }
    AddButton {
        id: delayAddButton
        x: delayField.x + delayField.width + 5
        y: delayField.y + (delayField.height - height) / 2
        enabled: pageMacro.hasCurrentMacro
        onClicked: pageMacro.addDelay()
    }

    // Context menu of a macro row, placed by openMenu().
    ContextMenu {
        id: contextMenu
        property string macroName: ""
        property int macroRow: -1
        model: menuModel
        textRole: "textX"
        enabled: !pageMacro.isRecordStart
        z: 2
        onRowChosen: function (row) { pageMacro.runMenuRow(row) }
    }
}
