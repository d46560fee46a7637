// SPDX-License-Identifier: GPL-3.0-or-later
// Check box: a click toggles isSelect and reports the new state.
import QtQuick

CheckFace {
    id: checkbox
    signal clicked(bool select)
    onActivated: {
        isSelect = !isSelect
        clicked(isSelect)
    }
}
