// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest

Item {
    id: root
    width: 1000
    height: 600

    property var ui_View: QtObject {
        property bool enabled: true
        function setEnabled(e) { enabled = e }
    }

    Loader {
        id: loader
        source: "qrc:/modules/qml/main.qml"
    }

    TestCase {
        name: "RootDocument"

        function test_rootFunctionsExist() {
            var main = loader.item
            verify(main !== null)
            compare(typeof main.initUI, "function")
            compare(typeof main.run, "function")
            compare(typeof main.zzzMorvane, "function")
            compare(typeof main.setProtectUI, "function")
            compare(typeof main.detectKeyboard, "function")
            compare(typeof main.detectMouse, "function")
        }

        function test_protectBlocksInputUntilTheTimerEnds() {
            loader.item.setProtectUI(0)
            compare(ui_View.enabled, false)
            tryCompare(ui_View, "enabled", true, 1000)
        }
    }
}
