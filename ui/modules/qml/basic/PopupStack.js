// SPDX-License-Identifier: GPL-3.0-or-later
// The popups open right now, innermost (last opened) on top, so Escape can close them in turn.
// A popup is any object with a `popupOpen` property and a `closePopup()` function.
.pragma library

var _open = []

function opened(popup) {
    closed(popup)
    _open.push(popup)
}

function closed(popup) {
    var i = _open.indexOf(popup)
    if (i >= 0)
        _open.splice(i, 1)
}

// Closes the innermost popup that is still open; false when there is none.
function closeInnermost() {
    while (_open.length > 0) {
        var popup = _open.pop()
        if (popup && popup.popupOpen === true && typeof popup.closePopup === "function") {
            popup.closePopup()
            return true
        }
    }
    return false
}

function openCount() {
    var n = 0
    for (var i = 0; i < _open.length; ++i)
        if (_open[i] && _open[i].popupOpen === true)
            ++n
    return n
}
