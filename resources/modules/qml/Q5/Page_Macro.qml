// SPDX-License-Identifier: GPL-3.0-or-later
// Placeholder with the final interface; the macro page replaces it.
import QtQuick

Item {
    width: 759
    height: 396
    function initUI() { }
    function translateStrings() { }
    function detectKeyboard(isDown, usbCode) { }
}
