// SPDX-License-Identifier: GPL-3.0-or-later
// Open/close movement of a drop-down part: slides `content`'s y between `foldedY` (closed) and 0
// (open). A request that meets a running movement finishes that movement at once first.
import QtQuick
import "PopupStack.js" as PopupStack

Item {
    id: fold
    property Item content: null
    property real foldedY: 0
    property int duration: 0
    property bool isOpen: false
    readonly property bool opening: openMove.running
    readonly property bool moving: openMove.running || closeMove.running
    // Rows take hover only here: while they slide, clipping does not keep them from lighting up
    // under a still pointer, and such a row would stay lit.
    readonly property bool restingOpen: isOpen && !moving
    // Open or opening: Escape closes it (see PopupStack).
    readonly property bool popupOpen: isOpen || openMove.running
    function closePopup() { close() }

    signal openingStarted
    signal openingEnded
    signal closingEnded

    function show() {
        if (closeMove.running) {
            closeMove.complete()
            startOpening()
        } else if (openMove.running) {
            openMove.complete()
        } else if (!isOpen) {
            startOpening()
        }
    }

    function close() {
        if (openMove.running) {
            openMove.complete()
            closeMove.start()
        } else if (closeMove.running) {
            closeMove.complete()
        } else if (isOpen) {
            closeMove.start()
        }
    }

    // A click on the face: close what is open or opening, open what is closed or closing.
    function toggle() {
        if (isOpen || openMove.running)
            close()
        else
            show()
    }

    function startOpening() {
        PopupStack.opened(fold)
        openingStarted()
        openMove.start()
    }

    NumberAnimation {
        id: openMove
        target: fold.content
        property: "y"
        from: fold.foldedY
        to: 0
        duration: fold.duration
        easing.type: Easing.OutQuad
        onStopped: {
            fold.isOpen = true
            fold.openingEnded()
        }
    }
    NumberAnimation {
        id: closeMove
        target: fold.content
        property: "y"
        from: 0
        to: fold.foldedY
        duration: fold.duration
        easing.type: Easing.OutQuad
        onStopped: {
            fold.isOpen = false
            PopupStack.closed(fold)
            fold.closingEnded()
        }
    }
}
