// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard picture of the key assignment page: one Key_KeyDefine per key of the hardware
// definition, reachable by matrix position through getKey.
import QtQuick
import "../basic"
import "KeyDefineLogic.js" as Logic
import "HardwareLayout.js" as HardwareLayout

Item {
    id: keyboard
    width: 736
    height: 224

    property int curKeyMatrix: 0
    // One entry per matrix position: the key drawn there, or a placeholder without picture.
    property var getKey: []
    property var dragingKey: null
    // The key under the pointer; while a key is held, only that key, and only while over it.
    property var hoveredKey: null
    // Pointer position of the running drag, in this item's coordinates.
    property point dragPoint: Qt.point(0, 0)
    // Set by the page while the dragged key is over a place that takes it.
    property bool dragOverTarget: false
    readonly property bool dragging: dragingKey !== null
    signal dragKey
    signal dragMoved
    signal keyClicked(var key)

    // Keys sit inside the body picture with this margin.
    readonly property int keyMargin: 9
    property var _keys: []
    property point _grabOffset: Qt.point(0, 0)

    function initUI(_HWDef) {
        for (var d = 0; d < _keys.length; ++d)
            _keys[d].destroy()
        var component = Qt.createComponent("Key_KeyDefine.qml")
        if (component.status !== Component.Ready) {
            console.log("Error loading component:", component.errorString())
            _keys = []
            getKey = placeholders(HardwareLayout.matrixPositions(_HWDef), [])
            return
        }
        var positions = HardwareLayout.matrixPositions(_HWDef)
        var entries = HardwareLayout.entries(_HWDef)
        var keys = []
        var byMatrix = []
        for (var i = 0; i < entries.length; ++i) {
            var e = entries[i]
            if (e.matrix < 0 || e.matrix >= positions) {
                console.log("Error creating key:", i + 1, "matrix position", e.matrix, "outside 0 …", positions - 1)
                continue
            }
            var key = component.createObject(keyLayer, {
                x: e.x, y: e.y, keyType: e.keyType, name: e.name, matrix: e.matrix,
                keyCode: e.keyCode, keyCode_Default: e.keyCode, keyModel: keyboard,
                enabled: e.matrix !== Logic.FIXED_MATRIX
            })
            if (key === null) {
                console.log("Error creating key:", i + 1)
                continue
            }
            keys.push(key)
            byMatrix[e.matrix] = key
        }
        _keys = keys
        getKey = placeholders(positions, byMatrix)
        for (var f = 0; f < keys.length; ++f) {
            if (keys[f].framed)
                frameKey(keys[f])
        }
    }

    function frameKey(key) {
        if (key.frame === null)
            key.frame = keyFrame.createObject(key, { key: key })
    }
    Component {
        id: keyFrame
        Image {
            required property Key_KeyDefine key
            objectName: "keyFrame"
            anchors.fill: parent
            opacity: key.frameOpacity
            visible: key.framed
            source: visible ? key.pictureSource("-1.png") : ""
        }
    }

    function placeholders(positions, byMatrix) {
        return Array.from({ length: positions }, function (unused, m) {
            return byMatrix[m] !== undefined ? byMatrix[m]
                                             : { matrix: -1, keyType: 0, name: "", keyCode: 0, keyCode_Default: 0 }
        })
    }

    // The key that takes the pointer at a point of this item, or null (gaps, keys that cannot be
    // selected).
    function keyAtPoint(px, py) {
        var x = px - keyLayer.x
        var y = py - keyLayer.y
        for (var i = 0; i < _keys.length; ++i) {
            var k = _keys[i]
            if (k.enabled && x >= k.x && x < k.x + k.width && y >= k.y && y < k.y + k.height)
                return k
        }
        return null
    }

    function keyAt(matrix) {
        return matrix >= 0 && matrix < getKey.length ? getKey[matrix] : null
    }

    function selectedKey() { return keyAt(curKeyMatrix) }

    // The nearest key in a direction (dx, dy one of -1, 0, 1) from the selected one; keys that
    // cannot be selected are passed over.
    function neighbourKey(dx, dy) {
        var from = selectedKey()
        if (!from || from.matrix < 0)
            return _keys.length > 0 ? _keys[0] : null
        var cx = from.x + from.width / 2
        var cy = from.y + from.height / 2
        var best = null
        var bestScore = 0
        for (var i = 0; i < _keys.length; ++i) {
            var k = _keys[i]
            if (k === from || !k.enabled)
                continue
            var along = dx !== 0 ? (k.x + k.width / 2 - cx) * dx : (k.y + k.height / 2 - cy) * dy
            var across = dx !== 0 ? Math.abs(k.y + k.height / 2 - cy) : Math.abs(k.x + k.width / 2 - cx)
            if (along <= 1)
                continue
            // Stay in the row (or column): sideways distance weighs more than distance ahead.
            var score = along + 3 * across
            if (best === null || score < bestScore) {
                best = k
                bestScore = score
            }
        }
        return best
    }

    function moveSelection(dx, dy) {
        var k = neighbourKey(dx, dy)
        if (k)
            keyClicked(k)
    }

    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: selectedKey() ? selectedKey().name : ""
    Keys.onLeftPressed: moveSelection(-1, 0)
    Keys.onRightPressed: moveSelection(1, 0)
    Keys.onUpPressed: moveSelection(0, -1)
    Keys.onDownPressed: moveSelection(0, 1)

    function startDrag(key, point) {
        dragingKey = key
        _grabOffset = Qt.point(point.x - (key.x + keyLayer.x), point.y - (key.y + keyLayer.y))
        dragPoint = point
        dragOverTarget = false
    }

    function moveDrag(point) {
        if (!dragging)
            return
        dragPoint = point
        dragMoved()
    }

    function endDrag(point) {
        if (!dragging)
            return
        dragPoint = point
        dragKey()
        dragingKey = null
        dragOverTarget = false
    }

    function cancelDrag() {
        dragingKey = null
        dragOverTarget = false
    }

    BandedImage {
        anchors.fill: parent
        topBand: 2
        bottomBand: 5
        source: skin.modelKB
        bands: skin.modelKBBands
    }
    Item {
        id: keyLayer
        x: keyboard.keyMargin
        y: keyboard.keyMargin
    }
    // One pointer area for all keys: a press starts a drag of the key under it, a release on the
    // same key is a click on it.
    MouseArea {
        id: keyArea
        anchors.fill: parent
        hoverEnabled: true
        property var pressedKey: null

        function follow(x, y) {
            var k = containsMouse ? keyboard.keyAtPoint(x, y) : null
            keyboard.hoveredKey = pressedKey === null || k === pressedKey ? k : null
        }
        onPositionChanged: function (mouse) {
            follow(mouse.x, mouse.y)
            if (pressedKey !== null)
                keyboard.moveDrag(Qt.point(mouse.x, mouse.y))
        }
        // Entering brings no move of its own.
        onContainsMouseChanged: follow(mouseX, mouseY)
        onPressed: function (mouse) {
            pressedKey = keyboard.keyAtPoint(mouse.x, mouse.y)
            // Presses between keys go on to what lies below, as they did before there was a key.
            if (pressedKey === null) {
                mouse.accepted = false
                return
            }
            keyboard.hoveredKey = pressedKey
            keyboard.startDrag(pressedKey, Qt.point(mouse.x, mouse.y))
        }
        onReleased: function (mouse) {
            var k = pressedKey
            pressedKey = null
            keyboard.endDrag(Qt.point(mouse.x, mouse.y))
            if (k !== null && keyboard.keyAtPoint(mouse.x, mouse.y) === k)
                keyboard.keyClicked(k)
            follow(mouse.x, mouse.y)
        }
        onCanceled: {
            pressedKey = null
            keyboard.hoveredKey = null
            keyboard.cancelDrag()
        }
    }
    // The focus ring sits on the selected key while the picture has the keyboard focus.
    Rectangle {
        readonly property bool keyboardUsed: typeof keyboardInUse === "undefined" || keyboardInUse
        readonly property var key: keyboard.activeFocus && keyboardUsed ? keyboard.selectedKey() : null
        visible: key !== null && key !== undefined && key.matrix >= 0
        x: visible ? keyLayer.x + key.x - 2 : 0
        y: visible ? keyLayer.y + key.y - 2 : 0
        width: visible ? key.width + 4 : 0
        height: visible ? key.height + 4 : 0
        radius: 3
        color: "transparent"
        border.width: 2
        border.color: globalSetting_color
    }
    // The copy of the dragged key that follows the pointer.
    Item {
        id: dragCopy
        visible: keyboard.dragging
        x: keyboard.dragPoint.x - keyboard._grabOffset.x
        y: keyboard.dragPoint.y - keyboard._grabOffset.y
        width: keyboard.dragging ? keyboard.dragingKey.width : 0
        height: keyboard.dragging ? keyboard.dragingKey.height : 0
        opacity: keyboard.dragOverTarget ? 0.5 : 1.0
        Image {
            id: copyPicture
            anchors.fill: parent
            source: keyboard.dragging ? keyboard.dragingKey.keySource : ""
        }
        Text {
            textFormat: Text.PlainText
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: keyboard.dragging ? keyboard.dragingKey.name : ""
            font.family: globalSetting_fontFamily
            font.pixelSize: 11
            font.bold: true
            color: globalSetting_color
        }
    }
}
