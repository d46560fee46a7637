// SPDX-License-Identifier: GPL-3.0-or-later
// What APPLY and RESET of a page share: the controls as last read from or sent to the profile (to
// tell unapplied changes), and the result shown beside the page's buttons. The page gives its
// controls' state, its apply and its reset.
import QtQuick
import "DeviceStatus.js" as DeviceStatus

QtObject {
    // The page's controls as one comparable value.
    property var state: function () { return null }
    // Sends the page's controls (inside an apply bracket) and resets them to the factory profile.
    property var apply: function () {}
    property var reset: function () {}
    // The page's ApplyResult item.
    property var result: null
    // False while the page takes no edits (the key page outside gaming mode).
    property bool enabled: true

    property string appliedState: ""

    function markApplied() { appliedState = JSON.stringify(state.call(null)) }
    function hasUnappliedChanges() { return JSON.stringify(state.call(null)) !== appliedState }
    function applyWithResult() {
        if (enabled)
            result.track(DeviceStatus.runApply(ui_View, apply))
    }
    function resetWithResult() {
        if (!enabled)
            return
        reset.call(null)
        result.show("reset")
    }
    function applyFinished(ticket, outcome) { return result.finished(ticket, outcome) }
}
