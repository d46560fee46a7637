// SPDX-License-Identifier: GPL-3.0-or-later
// Placeholder with the final interface; the key assignment page replaces it.
import QtQuick

Item {
    width: 759
    height: 442
    function initUI(isFirst, _HWDef) { }
    function translateStrings() { }
    function keyCodeToUI(_keyCode) { }
}
