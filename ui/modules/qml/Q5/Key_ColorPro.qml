// SPDX-License-Identifier: GPL-3.0-or-later
// A lighting key that can be painted: shows its selection frame while a drag touches it or after
// the drag selected it.
import QtQuick
import "HardwareLayout.js" as HardwareLayout

Key_Color {
    id: key
    property bool isSelected: false
    property bool isTouched: false

    Image {
        anchors.fill: parent
        visible: key.keyType > 0 && (key.isSelected || key.isTouched)
        source: visible ? HardwareLayout.keyPicture(skin_No, key.keyType, "-1.png") : ""
        smooth: false
    }
}
