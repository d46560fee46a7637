// SPDX-License-Identifier: GPL-3.0-or-later
// Placeholder with the final interface; the lighting effects page replaces it.
import QtQuick

Item {
    width: 759
    height: 442
    function initUI(isFirst, _HWDef) { }
    function playEffect(isOn) { }
    function translateStrings() { }
}
