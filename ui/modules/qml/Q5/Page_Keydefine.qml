// SPDX-License-Identifier: GPL-3.0-or-later
// Key assignment page: pick a key on the keyboard picture, give it another key, a media function
// or a macro, and send the whole key matrix with APPLY.
import QtQuick
import "../basic"
import "KeyDefineLogic.js" as Logic
import "../basic/LookDefaults.js" as LookDefaults
import "../basic/UiText.js" as UiText
import "../common"

Item {
    id: page
    width: 759
    height: 442

    // Shown function row: 0 keyboard, 1 media, 2 macro, -1 none.
    property int functionRow: Logic.ROW_NONE
    readonly property bool isGamingMode: chkGamingMode.isSelect
    readonly property alias keyModel: keyboard
    readonly property alias keyField: keyField
    readonly property alias functionSelect: functionSelect
    readonly property alias mediaList: mediaList
    readonly property alias macroList: macroList
    readonly property alias btnReset: btnReset
    readonly property alias btnApply: btnApply
    readonly property alias chkGamingMode: chkGamingMode

    function initUI(isFirst, _HWDef) {
        if (isFirst === true)
            keyboard.initUI(_HWDef)
        refreshMacroList()
        var keys = keyboard.getKey
        var pairs = ui_View.getKeydefines(keys.length)
        for (var i = 0; i < keys.length; ++i)
            keys[i].keyCode = Logic.codeFromPair(pairs[i])
        var key = keyboard.selectedKey()
        keyCodeToUI(key ? key.keyCode : 0)
        chkGamingMode.isSelect = Number(ui_View.ui_82H_GetKeyboardMode()) !== 0
        markApplied()
    }

    function currentCodes() {
        var keys = keyboard.getKey
        var codes = []
        for (var i = 0; i < keys.length; ++i)
            codes.push(keys[i].keyCode)
        return codes
    }
    // APPLY and RESET of the page, in gaming mode only; the result shows below them.
    readonly property PageApply applying: PageApply {
        state: function () { return page.currentCodes() }
        apply: function () { page.apply() }
        reset: function () { page.resetKey() }
        result: applyResult
        enabled: page.isGamingMode
        appliedState: "[]" // no keys read yet: none unapplied
    }
    function markApplied() { applying.markApplied() }
    function hasUnappliedChanges() { return applying.hasUnappliedChanges() }
    function applyWithResult() { applying.applyWithResult() }
    function resetWithResult() { applying.resetWithResult() }
    function applyFinished(ticket, result) { return applying.applyFinished(ticket, result) }

    // --- What the page shows, kept while the main page lets it go ---------------------------------

    // The codes are read again from the profile; the selected key and the row chosen for it are not.
    function keptState() {
        return { keyMatrix: keyboard.curKeyMatrix, row: functionRow, media: mediaList.getCurIndex(),
                 macro: macroList.getCurIndex(), keyCode: keyField.keycodeUSB }
    }
    function restoreKept(s) {
        keyboard.curKeyMatrix = s.keyMatrix
        var key = keyboard.selectedKey()
        keyCodeToUI(key ? key.keyCode : 0)
        if (s.row === functionRow)
            return
        clearSecondControls()
        showFunctionRow(s.row)
        if (s.keyCode > 0)
            keyField.setKeycodeUSB(s.keyCode)
        mediaList.setCurIndex(s.media)
        macroList.setCurIndex(s.macro < macroItems.count ? s.macro : -1)
    }
    function canRelease() {
        return !keyboard.dragging && !mediaList.unfolded && !macroList.unfolded && !keyField.listening
    }

    function translateStrings() {
        var t = globalSetting_stringList
        for (var f = 0; f < Logic.FUNCTIONS.length; ++f)
            functionItems.setProperty(f, "textX", LookDefaults.uiString(t, Logic.FUNCTIONS[f].entry))
        for (var m = 0; m < Logic.MEDIA.length; ++m)
            mediaItems.setProperty(m, "textX", LookDefaults.uiString(t, Logic.MEDIA[m].entry))
        chkGamingMode.chkStr = LookDefaults.uiString(t, UiText.GAMING_MODE)
        btnReset.text = LookDefaults.uiString(t, UiText.RESET)
        btnApply.text = LookDefaults.uiString(t, UiText.APPLY)
        // The faces show the chosen rows' texts; make them read the new ones.
        var media = mediaList.getCurIndex()
        functionSelect.setCurIndex(-1)
        functionSelect.setCurIndex(functionRow)
        mediaList.setCurIndex(-1)
        mediaList.setCurIndex(media)
    }

    function keyCodeToUI(_keyCode) {
        var row = Logic.functionRowOf(_keyCode)
        clearSecondControls()
        if (row === Logic.ROW_KEYBOARD) {
            keyField.setKeycodeUSB(_keyCode & 0xFF)
        } else if (row === Logic.ROW_MEDIA) {
            mediaList.setCurIndex(Logic.mediaRowOf(_keyCode))
        } else if (row === Logic.ROW_MACRO) {
            refreshMacroList()
            macroList.setCurIndex(Logic.macroRowOf(_keyCode, macroItems.count, macroSlotOfRow))
        }
        showFunctionRow(row)
    }

    function showFunctionRow(row) {
        functionRow = row
        functionSelect.setCurIndex(row)
    }

    function clearSecondControls() {
        keyField.setKeycodeUSB(-1)
        mediaList.setCurIndex(-1)
        macroList.setCurIndex(-1)
    }

    function refreshMacroList() {
        var names = Logic.macroNames(ui_View.getMacroIniNames())
        var selected = macroList.getCurIndex()
        macroItems.clear()
        for (var i = 0; i < names.length; ++i)
            macroItems.append({ textX: names[i], textR: "" })
        macroList.setCurIndex(selected < names.length ? selected : -1)
    }

    function macroSlotOfRow(r) {
        return Logic.slotOfConfig(ui_View.loadMacroIniConfig(macroItems.get(r).textX))
    }

    function selectKey(key) {
        keyboard.curKeyMatrix = key.matrix
        keyCodeToUI(key.keyCode)
    }

    function setSelectedCode(code) {
        var key = keyboard.selectedKey()
        if (key)
            key.keyCode = code
    }

    // Function selector: shows the row's control empty; the key keeps its code until one is chosen.
    function chooseFunctionRow(row) {
        clearSecondControls()
        showFunctionRow(row)
    }

    function chooseMediaRow(row) {
        var code = Logic.mediaCode(row)
        if (code >= 0)
            setSelectedCode(code)
    }

    function chooseMacroRow(row) {
        if (row < 0 || row >= macroItems.count)
            return
        var name = macroItems.get(row).textX
        var config = ui_View.loadMacroIniConfig(name)
        var slot = Logic.slotOfConfig(config)
        // A macro without a slot would be uploaded nowhere and leave the key playing nothing.
        if (config.length < 2 || !Logic.isValidMacroSlot(slot)) {
            console.log("Macro not assigned: " + name + " is bound to no macro slot")
            macroList.setCurIndex(-1)
            return
        }
        ui_View.setMacroIniConfig(name, config)
        ui_View.ui_10H_SetMacroKey(slot, name)
        setSelectedCode(Logic.macroCode(slot))
    }

    // A key pressed on the keyboard while the key field has the focus: the selected key gets it.
    function captureKey(usbCode) {
        if (functionRow === Logic.ROW_KEYBOARD && isGamingMode)
            setSelectedCode(usbCode & 0xFF)
    }

    // Key events of input capture (msg_KB of the main page).
    function keyEvent(isDown, usbCode) {
        keyField.detectKeyboard(isDown, usbCode)
    }

    // The key field cleared by a click: the key gets no function.
    function clearSelectedKey() {
        setSelectedCode(0)
    }

    // Whether the key being dragged would give its code to the key field if dropped now.
    function canDropOnKeyField() {
        var dragged = keyboard.dragingKey
        return dragged !== null && functionRow === Logic.ROW_KEYBOARD && isGamingMode
                && Logic.isStandardKeyCode(dragged.keyCode_Default) && pointerInKeyField()
    }

    function dropOnKeyField() {
        if (!canDropOnKeyField())
            return
        var code = keyboard.dragingKey.keyCode_Default
        setSelectedCode(code)
        keyField.setKeycodeUSB(code & 0xFF)
    }

    function pointerInKeyField() {
        var p = keyboard.mapToItem(page, keyboard.dragPoint.x, keyboard.dragPoint.y)
        var r = keyField.mapToItem(page, 0, 0)
        return keyField.visible && p.x >= r.x && p.x < r.x + keyField.width && p.y >= r.y && p.y < r.y + keyField.height
    }

    function markKeyField() {
        var over = canDropOnKeyField()
        keyField.isIn = over
        keyboard.dragOverTarget = over
    }

    function apply() {
        if (!isGamingMode)
            return
        mainIten.setProtectUI(800)
        if (functionRow === Logic.ROW_MACRO && macroList.getCurIndex() >= 0)
            chooseMacroRow(macroList.getCurIndex())
        sendKeyMatrix()
    }


    function resetKey() {
        if (!isGamingMode)
            return
        var key = keyboard.selectedKey()
        if (!key)
            return
        key.keyCode = key.keyCode_Default
        keyCodeToUI(key.keyCode)
    }

    // ALL RESET of the bottom menu.
    function allReset() {
        var keys = keyboard.getKey
        for (var i = 0; i < keys.length; ++i)
            keys[i].keyCode = keys[i].keyCode_Default
        var key = keyboard.selectedKey()
        keyCodeToUI(key ? key.keyCode : 0)
    }

    // ALL SAVE of the bottom menu.
    function allSave() {
        sendKeyMatrix()
    }

    function sendKeyMatrix() {
        var keys = keyboard.getKey
        var refusal = Logic.matrixRefusal(keys.length)
        if (refusal !== "") {
            console.log(refusal)
            return
        }
        ui_View.ui_0C0DH_SetKeyMatrix(Logic.matrixList(currentCodes()))
        markApplied()
    }

    function setGamingMode(select) {
        chkGamingMode.isSelect = select
        ui_View.ui_02H_SetKeyboardMode(select ? 1 : 0)
    }

    ListModel { id: functionItems }
    ListModel { id: mediaItems }
    ListModel { id: macroItems }

    Component.onCompleted: {
        for (var f = 0; f < Logic.FUNCTIONS.length; ++f)
            functionItems.append({ textX: LookDefaults.builtInString(Logic.FUNCTIONS[f].entry) })
        for (var m = 0; m < Logic.MEDIA.length; ++m)
            mediaItems.append({ textX: LookDefaults.builtInString(Logic.MEDIA[m].entry), textR: "" })
        translateStrings()
    }

    BandedImage {
        anchors.fill: parent
        source: skin.fnKeydefineBackground
        bands: skin.fnKeydefineBands
    }

    Model_KeyDefine_Q5 {
        id: keyboard
        x: Math.round((page.width - width) / 2)
        y: 140
        // The dragged copy travels over the controls.
        z: dragging ? 10 : 0
        onKeyClicked: function (key) { page.selectKey(key) }
        onDragMoved: page.markKeyField()
        onDragKey: {
            page.dropOnKeyField()
            keyField.isIn = false
        }
    }

    // Controls row; the lists unfold over the keyboard picture.
    Item {
        id: controls
        x: 24
        y: 84
        width: page.width - 48
        height: 24
        z: 1

        Item {
            id: gated
            anchors.fill: parent
            enabled: page.isGamingMode
            // Faded enough to read as disabled, not as missing; the hint below says why.
            opacity: enabled ? 1.0 : 0.45

            DropdownList {
                id: functionSelect
                x: 0
                mdItems: functionItems
                onListElementClicked: function (index) { page.chooseFunctionRow(index) }
            }
            KeyInput {
                id: keyField
                x: functionSelect.width + 14
                keynameDefault: "【 " + LookDefaults.uiString(globalSetting_stringList, UiText.KEYS) + " 】"
                visible: page.functionRow === Logic.ROW_KEYBOARD
                onClearKey: page.clearSelectedKey()
                onKeyCaptured: function (usbCode) { page.captureKey(usbCode) }
            }
            // The unfolded lists hang over the keyboard picture; this keeps their rows readable.
            Rectangle {
                x: keyField.x
                y: mediaList.height
                z: 1
                width: mediaList.width
                height: 201
                color: "#F0101418"
                visible: (mediaList.visible && mediaList.unfolded) || (macroList.visible && macroList.unfolded)
            }
            FileListButton {
                id: mediaList
                property bool unfolded: false
                onListOpened: unfolded = true
                onListClosed: unfolded = false
                x: keyField.x
                visible: page.functionRow === Logic.ROW_MEDIA
                mdItems: mediaItems
                onListElementClicked: function (index) { page.chooseMediaRow(index) }
            }
            FileListButton {
                id: macroList
                property bool unfolded: false
                onListOpened: unfolded = true
                onListClosed: unfolded = false
                x: keyField.x
                visible: page.functionRow === Logic.ROW_MACRO
                mdItems: macroItems
                onRequestToUpdateList: page.refreshMacroList()
                onListElementClicked: function (index) { page.chooseMacroRow(index) }
            }
            TextButton {
                id: btnReset
                x: controls.width - 2 * width - 12
                onClicked: page.resetWithResult()
            }
            TextButton {
                id: btnApply
                x: controls.width - width
                onClicked: page.applyWithResult()
            }
        }
        // Outside the gated controls, so it is not faded with them.
        ApplyResult {
            id: applyResult
            objectName: "applyResult"
            x: controls.width - width
            y: controls.height + 8
        }
        Checkbox {
            id: chkGamingMode
            x: keyField.x + 151 + 28
            anchors.verticalCenter: parent.verticalCenter
            onClicked: function (select) { page.setGamingMode(select) }
        }
    }

    // One line under the controls: why they are disabled, or what the focused key field waits for.
    LookText {
        objectName: "keyPageHint"
        x: controls.x
        y: controls.y + controls.height + 6
        width: controls.width
        elide: Text.ElideRight
        visible: text !== ""
        text: !page.isGamingMode ? LookDefaults.uiString(globalSetting_stringList, UiText.HINT_GAMING_MODE)
                                 : keyField.listening ? LookDefaults.uiString(globalSetting_stringList, UiText.HINT_ASSIGN_KEY)
                                                      : ""
    }
}
