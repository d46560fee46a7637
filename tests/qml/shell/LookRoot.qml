// SPDX-License-Identifier: GPL-3.0-or-later
// Root of the shell's test documents: the look values, empty skin pictures and doubles of the
// native objects, found by the documents under test through the context chain.
import QtQuick
import "qrc:/modules/qml/basic/LookDefaults.js" as LookDefaults
import "qrc:/modules/qml/basic/SkinPictures.js" as SkinPictures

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
    readonly property var skin: SkinPictures.inFolder("")
    property url sourceCustomBackground: ""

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
