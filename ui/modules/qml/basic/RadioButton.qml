// SPDX-License-Identifier: GPL-3.0-or-later
// Radio button: reports its index; the owner decides which one is selected.
import QtQuick

CheckFace {
    Accessible.role: Accessible.RadioButton
    property int index: 0
    signal clicked(int index)
    onActivated: clicked(index)
}
