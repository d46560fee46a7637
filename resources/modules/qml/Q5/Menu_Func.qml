// SPDX-License-Identifier: GPL-3.0-or-later
// Placeholder with the final interface; the function menu replaces it.
import QtQuick

Item {
    id: menuFunc
    width: 150
    height: 4 * 37 + 3 * 10
    property int currentIndex: -1
    signal indexChanged_btn(int currentIndex)
    function setSkin() { }
    function translateStrings() { }
}
