// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard picture of the lighting page: one paintable key per key of the hardware definition,
// reachable by key number and by matrix position, and a drag rectangle for painting. A key is a
// plain description (place, size, type, name, selection); the preview layer draws every key, its
// colour and its selection frame, so a hundred keys make no items.
import QtQuick
import "../basic"
import "LightingRules.js" as Rules
import "HardwareLayout.js" as HardwareLayout
import Q5Preview

Item {
    id: model
    width: 736
    height: 224

    // Keys in key-number order; matrix position -> key, or a placeholder { matrix: -1 }. A key:
    // keyNumber, matrix, keyType, name, x, y, width, height (inside the body's rim), isSelected,
    // isTouched.
    property var keyItems: []
    property var matrixItems: []
    // Key centres sorted by x and by y, each centre coordinate × 256 + key number.
    property var sortX: []
    property var sortY: []
    property int totalFW: 0
    // Painting is possible only while this is set (PAINTING effects).
    property bool paintEnabled: false
    property color paintColor: "white"
    // Matrix positions of the keys selected by the last drag.
    signal painted(var matrices)

    readonly property int keyOffsetX: 9
    readonly property int keyOffsetY: 9
    // Draws the keys; the preview sets their colours here.
    readonly property alias painter: keyPainter

    BandedImage {
        anchors.fill: parent
        topBand: 2
        bottomBand: 5
        source: skin.modelKB
        bands: skin.modelKBBands
    }

    // What the preview has drawn (two buffers of its size in the renderer) is let go once the page
    // has been hidden a while: a layer of no size keeps none. Shown again, it is drawn anew.
    property bool previewKept: true
    property int previewReleaseDelay: 10000
    onVisibleChanged: {
        if (visible)
            previewKept = true
        else
            releasePreview.restart()
    }
    Timer {
        id: releasePreview
        interval: model.previewReleaseDelay
        onTriggered: model.previewKept = model.visible
    }

    // Key pictures, tints, names and selection frames of every key. It covers
    // the body inside its rim and draws that part of the body picture too: where the picture is
    // opaque, the renderer then redraws nothing below the keys for a preview frame.
    KeyPreviewLayer {
        id: keyPainter
        objectName: "keyPreview"
        x: model.keyOffsetX
        y: model.keyOffsetY
        width: model.previewKept ? model.width - 2 * x : 0
        height: model.previewKept ? model.height - 2 * y : 0
        background: skin.modelKB
        backgroundOrigin: Qt.point(-x, -y)
        backgroundBorder: 16
        backgroundWidth: model.width
        keys: model.keyItems
        keyPictures: HardwareLayout.keyPictures(skin_No, "-0.png")
        framePictures: HardwareLayout.keyPictures(skin_No, "-1.png")
        font.family: globalSetting_fontFamily
        // Key caps are small: the name stays below the look's size and shrinks further where a
        // name such as "HOME" or "PGDN" would not fit the cap.
        font.pixelSize: Math.min(globalSetting_size, 9)
        font.bold: true
        minimumPixelSize: 6
    }

    function showFrame(key) {
        keyPainter.setKeyFramed(key.keyNumber, key.isSelected || key.isTouched)
    }

    // Builds the keys from the hardware definition list (a short or odd list builds what it can).
    function initUI(hwDef) {
        totalFW = HardwareLayout.matrixPositions(hwDef)
        var entries = HardwareLayout.entries(hwDef)
        var items = []
        var byMatrix = []
        var xs = []
        var ys = []
        for (var k = 0; k < entries.length; k++) {
            var e = entries[k]
            var size = HardwareLayout.keySize(e.keyType)
            var key = {
                keyNumber: k, matrix: e.matrix, keyType: e.keyType, name: e.name,
                x: e.x, y: e.y, width: size.width, height: size.height, isSelected: false, isTouched: false
            }
            items.push(key)
            if (key.matrix >= 0)
                byMatrix[key.matrix] = key
            xs.push(Math.floor(key.x + key.width / 2) * 256 + k)
            ys.push(Math.floor(key.y + key.height / 2) * 256 + k)
        }
        var positions = Math.max(totalFW, byMatrix.length)
        for (var m = 0; m < positions; m++)
            if (!byMatrix[m])
                byMatrix[m] = { matrix: -1, keyNumber: -1 }
        var numeric = function (a, b) { return a - b }
        keyItems = items
        matrixItems = byMatrix
        sortX = xs.sort(numeric)
        sortY = ys.sort(numeric)
    }

    function getKey(matrix) {
        return matrixItems[matrix]
    }

    function getKeyByNumber(n) {
        return keyItems[n]
    }

    // Geometry the preview engine works on.
    function layoutKeys() {
        var out = []
        for (var k = 0; k < keyItems.length; k++) {
            var key = keyItems[k]
            out.push({ cx: key.x + key.width / 2, cy: key.y + key.height / 2, h: key.height, matrix: key.matrix })
        }
        return out
    }

    // Key numbers whose area overlaps a rectangle in the model's coordinates.
    function keysInRect(r) {
        var out = []
        for (var k = 0; k < keyItems.length; k++) {
            var key = keyItems[k]
            if (Rules.rectsOverlap(r.x, r.y, r.width, r.height,
                                   key.x + keyOffsetX, key.y + keyOffsetY, key.width, key.height))
                out.push(k)
        }
        return out
    }

    function clearSelection() {
        for (var k = 0; k < keyItems.length; k++) {
            keyItems[k].isSelected = false
            keyItems[k].isTouched = false
            showFrame(keyItems[k])
        }
    }

    function markTouched(r) {
        var touched = keysInRect(r)
        var set = {}
        for (var i = 0; i < touched.length; i++)
            set[touched[i]] = true
        for (var k = 0; k < keyItems.length; k++) {
            keyItems[k].isTouched = set[k] === true
            showFrame(keyItems[k])
        }
    }

    // Selects the keys of the rectangle and reports their matrix positions.
    function paintRect(r) {
        var chosen = keysInRect(r)
        var matrices = []
        clearSelection()
        chosen.forEach(function (k) {
            var key = keyItems[k]
            key.isSelected = true
            showFrame(key)
            if (key.matrix >= 0)
                matrices.push(key.matrix)
        })
        painted(matrices)
        return matrices
    }

    Rectangle {
        id: dragFrame
        visible: false
        color: Qt.rgba(model.paintColor.r, model.paintColor.g, model.paintColor.b, 0.5)
        border.color: model.paintColor
        border.width: 1
    }

    MouseArea {
        id: paintArea
        anchors.fill: parent
        enabled: model.paintEnabled
        property real startX: 0
        property real startY: 0
        function currentRect(mouse) {
            return Rules.dragRect(startX, startY, Math.max(0, Math.min(model.width, mouse.x)),
                                  Math.max(0, Math.min(model.height, mouse.y)))
        }
        onPressed: function (mouse) {
            model.clearSelection()
            startX = mouse.x
            startY = mouse.y
            var r = currentRect(mouse)
            dragFrame.x = r.x; dragFrame.y = r.y; dragFrame.width = r.width; dragFrame.height = r.height
            dragFrame.visible = true
            model.markTouched(r)
        }
        onPositionChanged: function (mouse) {
            var r = currentRect(mouse)
            dragFrame.x = r.x; dragFrame.y = r.y; dragFrame.width = r.width; dragFrame.height = r.height
            model.markTouched(r)
        }
        onReleased: function (mouse) {
            dragFrame.visible = false
            model.paintRect(currentRect(mouse))
        }
        onCanceled: {
            dragFrame.visible = false
            model.clearSelection()
        }
    }
}
