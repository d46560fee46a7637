// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard access panel against a double of the doctor ("ui_Doctor"), and what an apply says
// while the keyboard may not be opened.
import QtQuick
import QtTest
import "qrc:/modules/qml/common"
import "qrc:/modules/qml/common/DeviceStatus.js" as DeviceStatus

LookRoot {
    id: root

    property var ui_Doctor: QtObject {
        property var answer: ({})
        property int installs: 0
        function check() { return answer }
        function installRule() { ++installs; return true }
    }

    DoctorPanel { id: panel }

    TestCase {
        name: "DoctorPanel"
        when: windowShown

        function child(name) { return findChild(panel, name) }
        function cleanup() { panel.close() }

        function test_findingAndFix_data() {
            return [
                { tag: "no rule", kind: "no-rule", install: true, command: "pkexec /usr/lib/x" },
                { tag: "no access yet", kind: "no-acl", install: false, command: "sudo udevadm trigger" },
                { tag: "usable", kind: "usable", install: false, command: "" },
            ]
        }
        function test_findingAndFix(data) {
            ui_Doctor.answer = { kind: data.kind, finding: "found " + data.tag, fix: data.install ? "install it" : "",
                                 command: data.command, canInstall: data.install }
            panel.open()
            compare(child("doctorFinding").text, "found " + data.tag)
            compare(child("installRuleButton").visible, data.install)
            compare(child("doctorCommand").visible, data.command.length > 0)
            if (data.command.length > 0)
                verify(child("doctorCommand").text.indexOf(data.command) >= 0)
        }

        function test_installThenCheckAgain() {
            ui_Doctor.answer = { kind: "no-rule", finding: "no rule", fix: "install", command: "pkexec x",
                                 canInstall: true }
            panel.open()
            mouseClick(child("installRuleButton"))
            compare(ui_Doctor.installs, 1)
            ui_Doctor.answer = { kind: "usable", finding: "the keyboard can be used", fix: "", command: "",
                                 canInstall: false }
            mouseClick(child("checkAgainButton"))
            compare(child("doctorFinding").text, "the keyboard can be used")
            verify(!child("installRuleButton").visible)
        }

        // A change kept while the keyboard is there but refused says it waits for the permission.
        function test_storedWhileDenied_data() {
            return [
                { tag: "denied", link: "denied", shown: "denied", failure: true },
                { tag: "absent", link: "absent", shown: "stored", failure: false },
            ]
        }
        function test_storedWhileDenied(data) {
            var result = DeviceStatus.shownResult("stored", { link: data.link })
            compare(result, data.shown)
            compare(DeviceStatus.isFailure(result), data.failure)
            verify(DeviceStatus.resultText(globalSetting_stringList, result).length > 0)
        }
    }
}
