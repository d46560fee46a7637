// SPDX-License-Identifier: GPL-3.0-or-later
// "LOADING ......" pulsing while the view is busy; the owner may name the work instead.
import QtQuick
import "../basic"

LookText {
    id: indicator
    lit: true
    property string busyText: "LOADING ......"
    text: busyText
    visible: false

    function setBusy(busy) {
        visible = busy
        if (busy) {
            pulse.restart()
        } else {
            pulse.stop()
            opacity = 1.0
        }
    }

    SequentialAnimation {
        id: pulse
        loops: Animation.Infinite
        NumberAnimation { target: indicator; property: "opacity"; from: 1.0; to: 0.2; duration: 400 }
        NumberAnimation { target: indicator; property: "opacity"; from: 0.2; to: 1.0; duration: 400 }
    }
}
