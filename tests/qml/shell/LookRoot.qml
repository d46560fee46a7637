// SPDX-License-Identifier: GPL-3.0-or-later
// Root of the shell's test documents: the look values, empty skin pictures and doubles of the
// native objects, found by the documents under test through the context chain.
import QtQuick
import "qrc:/modules/qml/basic/LookDefaults.js" as LookDefaults

Item {
    id: lookRoot
    width: 1000
    height: 600

    property int globalSetting_size: LookDefaults.size
    property color globalSetting_color: LookDefaults.color
    property color globalSetting_color_enable: LookDefaults.colorEnable
    property color globalSetting_color_disable: LookDefaults.colorDisable
    property int animation_speed: LookDefaults.animationSpeed
    property var globalSetting_stringList: LookDefaults.builtInStrings()
    property string globalSetting_fontFamily: LookDefaults.fontFamily
    property string globalSetting_url: "https://example.invalid/"
    property int skin_No: 1
    property bool isCustomBackground: false
    property url sourceCustomBackground: ""
    property url sourceBackground: ""
    property url sourceFrame: ""
    property url sourceDecorationL: ""
    property url sourceDecorationR: ""
    property url sourceWeb0: ""
    property url sourceWeb1: ""
    property url sourceListUp: ""
    property url sourceSetting0: ""
    property url sourceSetting1: ""
    property url sourceMinimize0: ""
    property url sourceMinimize1: ""
    property url sourceListDown: ""
    property url sourceBtnTotal0: ""
    property url sourceBtnTotal1: ""
    property url sourceFW0: ""
    property url sourceFW1: ""
    property url sourceListPf: ""
    property url sourceListFnBtn_0: ""
    property url sourceListFnBtn_1: ""
    property url sourceListFn: ""
    property url sourceListCenter: ""
    property url sourceFnKeydefineBackground: ""
    property url sourceFnKeydefineBands: ""
    property url sourceFnCommonBackground: ""
    property url sourceFnCommonBands: ""
    property url sourceFnColorBackground: ""
    property url sourceFnColorBands: ""
    property url sourceSettingBackground: ""
    property url sourceSettingPanel: ""
    property url sourceSettingPanelBands: ""
    property url sourceModelKB: ""
    property url sourceModelKBBands: ""
    property url sourceModelQ6Color: ""
    property url sourceModelQ6KeyDefine: ""
    property url sourceSlider: ""
    property url sourceSliderFiller0: ""
    property url sourceSliderFiller1: ""
    property url sourceSlider_11_BASE: ""
    property url sourceSlider_11_FILLER_0: ""
    property url sourceSlider_11_FILLER_1: ""
    property url sourceBtnGroup_4_BASE: ""
    property url sourceBtnGroup_8_BASE: ""
    property url sourceBtnGroup_FILLER_0: ""
    property url sourceBtnGroup_FILLER_1: ""
    property url sourceCHK0: ""
    property url sourceCHK1: ""
    property url sourceLine: ""
    property url sourceFilelist: ""
    property url sourceBtnFileListFrame: ""
    property url sourceBtnFrame: ""
    property url sourceAdd0: ""
    property url sourceAdd1: ""
    property url sourceRecord0: ""
    property url sourceRecord1: ""
    property url sourceStop0: ""
    property url sourceStop1: ""
    property url sourceDelete0: ""
    property url sourceDelete1: ""
    property url sourceCut0: ""
    property url sourceCut1: ""
    property url sourcePaste0: ""
    property url sourcePaste1: ""
    property url sourceCopy0: ""
    property url sourceCopy1: ""
    property url sourceBtn0: ""
    property url sourceBtn1: ""
    property url sourcePalette0: ""
    property url sourcePalette1: ""
    property url sourceColorBar: ""
    property url sourceInputBox: ""

    // Key names known to the key fields under test.
    property var _KeyCodeString: QtObject {
        property var names: ({ 4: "A", 5: "B", 41: "ESC" })
        function keycodeTostr(code) { return names.hasOwnProperty(code) ? names[code] : undefined }
    }

    // The view double records every call; slots it does not model return an empty list.
    property var ui_View: new Proxy({
        enabled: true,
        sounds: [],
        calls: [],
        setEnabled: function(e) { this.enabled = e },
        playMedia_Index: function(index) { this.sounds.push(index) },
        loadUsbStr: function() { this.calls.push("loadUsbStr"); return ["A", "B"] },
        loadUsbCode: function() { this.calls.push("loadUsbCode"); return ["4", "5"] },
        getMaxProfile: function() { this.calls.push("getMaxProfile"); return 3 },
        ui_A1H_GetCurrentProfile: function() { this.calls.push("ui_A1H_GetCurrentProfile"); return 1 }
    }, {
        get: function(target, name) {
            if (name in target)
                return target[name]
            return function() { target.calls.push(String(name)); return [] }
        }
    })

    property var ui_Ctl: QtObject {
        property int dx: 0
        property int dy: 0
        property int minimized: 0
        function onXChanged(x) { dx += x }
        function onYChanged(y) { dy += y }
        function onMinimize() { minimized++ }
        function setBusy(t) { }
    }
}
