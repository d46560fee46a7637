// SPDX-License-Identifier: GPL-3.0-or-later
// The outcome of an apply beside its button: shown for a few seconds, then it fades out. Success is
// drawn in the highlight colour; a failure in a warning red and for longer, so it is not missed.
import QtQuick
import "../common/DeviceStatus.js" as DeviceStatus

LookText {
    id: label
    property string result: ""
    // A text of its own instead of the result's (the outcome of a file action).
    property string message: ""
    // The apply whose result this label waits for (-1: none).
    property int ticket: -1
    readonly property int holdMs: DeviceStatus.isFailure(result) ? 8000 : 4000

    visible: opacity > 0
    opacity: 0
    lit: result === "applied" || result === "sent"
    color: DeviceStatus.isFailure(result) ? DeviceStatus.WARNING_COLOR
                                          : (lit ? globalSetting_color : globalSetting_color_enable)
    text: message.length > 0 ? message : DeviceStatus.resultText(globalSetting_stringList, result)

    function show(newResult, newMessage) {
        message = newMessage === undefined ? "" : String(newMessage)
        result = newResult
        fade.stop()
        opacity = text.length > 0 ? 1 : 0
        hold.restart()
    }
    function track(newTicket) {
        clear()
        ticket = newTicket
    }
    // The view's report of an apply; true when it was this label's.
    function finished(doneTicket, doneResult) {
        if (ticket < 0 || doneTicket !== ticket)
            return false
        ticket = -1
        show(doneResult)
        return true
    }
    function clear() {
        hold.stop()
        fade.stop()
        opacity = 0
    }

    Timer {
        id: hold
        interval: label.holdMs
        onTriggered: fade.restart()
    }
    NumberAnimation {
        id: fade
        target: label
        property: "opacity"
        to: 0
        duration: animation_speed
    }
}
