// SPDX-License-Identifier: GPL-3.0-or-later
// A question in the skin's own panel over the dimmed window. Each answer is a text and an action;
// the last answer is the harmless one ("stay"), which Escape also gives.
import QtQuick
import "../basic"
import "../basic/PopupStack.js" as PopupStack

FocusScope {
    id: dialog
    anchors.fill: parent
    visible: false

    property string message: ""
    // [{ text: "RESET", action: function () { … } }, …]; an answer without an action only closes.
    property var answers: []
    readonly property bool isOpen: visible
    // Escape reaches the dialog through the root's popup stack too, wherever the focus went.
    readonly property bool popupOpen: visible
    function closePopup() { choose(answers.length - 1) }
    signal answered(int index)

    function ask(text, choices) {
        message = text
        answers = choices ? choices : []
        visible = true
        PopupStack.opened(dialog)
        forceActiveFocus()
        // The harmless answer has the focus, so Enter alone changes nothing.
        focusAnswer(answers.length - 1)
    }
    function focusAnswer(index) {
        var button = answerButtons.itemAt((index + answers.length) % Math.max(1, answers.length))
        if (button)
            button.forceActiveFocus()
    }


    function choose(index) {
        if (!visible || index < 0 || index >= answers.length)
            return
        var answer = answers[index]
        visible = false
        PopupStack.closed(dialog)
        answers = []
        answered(index)
        if (answer && typeof answer.action === "function")
            answer.action()
    }

    Keys.onEscapePressed: choose(answers.length - 1)


    Rectangle {
        anchors.fill: parent
        color: "#A0000000"
    }
    // Nothing under the dialog takes the pointer while it is open.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: function (wheel) { wheel.accepted = true }
    }

    BorderImage {
        id: panel
        objectName: "confirmPanel"
        anchors.centerIn: parent
        width: Math.max(420, answerRow.width + 60)
        height: messageText.height + answerRow.height + 96
        // Decoded when the dialog shows, not at start.
        source: visible ? skin.settingBackground : ""
        border { left: 24; top: 24; right: 24; bottom: 24 }

        LookText {
            id: messageText
            objectName: "confirmMessage"
            y: 40
            x: 30
            width: panel.width - 60
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lit: true
            text: dialog.message
        }
        Row {
            id: answerRow
            anchors.horizontalCenter: parent.horizontalCenter
            y: messageText.y + messageText.height + 28
            spacing: 16
            Repeater {
                id: answerButtons
                model: dialog.answers.length
                TextButton {
                    id: answerButton
                    required property int index
                    objectName: "answer" + index
                    width: Math.max(96, implicitLabelWidth + 24)
                    readonly property real implicitLabelWidth: labelMetrics.advanceWidth
                    text: dialog.answers[index] ? dialog.answers[index].text : ""
                    onClicked: dialog.choose(index)
                    // Tab stays among the answers while the dialog is open.
                    KeyNavigation.tab: answerButtons.itemAt((index + 1) % answerButtons.count)
                    KeyNavigation.backtab: answerButtons.itemAt((index + answerButtons.count - 1) % answerButtons.count)
                    TextMetrics {
                        id: labelMetrics
                        font.family: globalSetting_fontFamily
                        font.pixelSize: globalSetting_size
                        font.bold: true
                        text: answerButton.text
                    }
                }
            }
        }
    }
}
