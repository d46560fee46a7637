// SPDX-License-Identifier: GPL-3.0-or-later
// A full-window picture layer. Its first picture is decoded off the UI thread (the start animation
// keeps the layer transparent meanwhile, and a user's picture may be a large photo); the pictures
// it is given later load at once, so a skin change never shows a blank frame.
import QtQuick

Image {
    anchors.fill: parent
    asynchronous: true
    onStatusChanged: if (status !== Image.Loading) asynchronous = false
}
