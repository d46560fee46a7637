// SPDX-License-Identifier: GPL-3.0-or-later
// Placeholder with the final interface; the profile menu replaces it.
import QtQuick

Item {
    id: menuProf
    width: 49
    height: 26 * 10
    property int currentIndex: 0
    signal indexChanged_btn(int currentIndex)
    function initProfile(maxProfile) { }
    function translateStrings() { }
}
