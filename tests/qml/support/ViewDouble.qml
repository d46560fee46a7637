// SPDX-License-Identifier: GPL-3.0-or-later
// The QML tests' stand-in for the window's view object (ui_View): a record of calls, sounds that
// play nothing, and whatever slots a test declares on it. tst_documentcalls checks every function
// declared on a ViewDouble against the real view's meta-object, so a slot renamed on the view fails
// there; the test's own helpers begin with an underscore.
import QtQuick

QtObject {
    property var calls: []
    property var sounds: []
    property bool enabled: true
    function _record(call) { var list = calls.slice(); list.push(call); calls = list }
    function playMedia_Index(index) { sounds = sounds.concat([index]) }
    function setEnabled(on) { enabled = on }
}
