// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import "qrc:/modules/qml/basic"

LookRoot {
    id: root

    FileList {
        id: fileList
        mdItems: ListModel {
            ListElement { textX: "alpha"; textR: "1" }
            ListElement { textX: "beta"; textR: "2" }
            ListElement { textX: "gamma"; textR: "3" }
        }
    }
    DropdownList {
        id: dropdown
        x: 200
        mdItems: ListModel {
            ListElement { textX: "one" }
            ListElement { textX: "two" }
            ListElement { textX: "three" }
            ListElement { textX: "four" }
            ListElement { textX: "five" }
        }
    }
    Slider {
        id: slider
        x: 400
        y: 300
        minIndex: 1
    }
    Slider_11 {
        id: slider11
        x: 400
        y: 400
    }
    KeyInput_2 {
        id: keyField
        x: 600
        y: 300
    }
    FileListButton {
        id: fileButton
        x: 600
        mdItems: ListModel {
            ListElement { textX: "m1"; textR: "" }
            ListElement { textX: "m2"; textR: "" }
        }
    }
    KeyInput {
        id: keyBox
        x: 800
        y: 300
    }
    Component {
        id: closedFileButton
        FileListButton {
            mdItems: ListModel {
                ListElement { textX: "m1"; textR: "" }
                ListElement { textX: "m2"; textR: "" }
                ListElement { textX: "m3"; textR: "" }
            }
        }
    }
    SignalSpy { id: updateRequests; target: fileButton; signalName: "requestToUpdateList" }
    SignalSpy { id: fileButtonOpened; target: fileButton; signalName: "listOpened" }
    SignalSpy { id: fileButtonPicks; target: fileButton; signalName: "listElementClicked" }
    SignalSpy { id: keyCleared; target: keyBox; signalName: "clearKey" }
    SignalSpy { id: fileListClicks; target: fileList; signalName: "listElementClicked" }
    SignalSpy { id: fileListRightClicks; target: fileList; signalName: "listElementRightBtnClicked" }
    SignalSpy { id: renames; target: fileList; signalName: "editFileName_completed" }
    SignalSpy { id: opened; target: dropdown; signalName: "listOpened" }
    SignalSpy { id: closed; target: dropdown; signalName: "listClosed" }
    SignalSpy { id: picked; target: dropdown; signalName: "listElementClicked" }
    SignalSpy { id: sliderClicks; target: slider; signalName: "sliderClicked" }
    SignalSpy { id: keyCaptured; target: keyField; signalName: "inputComplete" }

    TestCase {
        name: "FileList"
        when: windowShown

        function init() {
            fileList.lvItems.currentIndex = -1
            fileListClicks.clear()
            fileListRightClicks.clear()
            renames.clear()
        }

        function test_startsWithoutSelection() {
            compare(fileList.lvItems.currentIndex, -1)
        }

        function test_rowsAddedLaterAreNotSelected() {
            var model = Qt.createQmlObject('import QtQuick; ListModel { }', fileList)
            var old = fileList.mdItems
            fileList.mdItems = model
            model.append({ textX: "late", textR: "" })
            tryCompare(fileList.lvItems, "count", 1)
            compare(fileList.lvItems.currentIndex, -1)
            fileList.mdItems = old
            tryCompare(fileList.lvItems, "count", 3)
            compare(fileList.lvItems.currentIndex, -1)
        }

        function test_secondClickClearsTheSelection() {
            mouseClick(fileList, 20, 30) // row 1 (rows are 19 px apart)
            compare(fileList.lvItems.currentIndex, 1)
            mouseClick(fileList, 20, 30)
            compare(fileList.lvItems.currentIndex, -1)
            compare(fileListClicks.count, 2)
            compare(fileListClicks.signalArguments[0][0], 1)
            compare(fileListClicks.signalArguments[1][0], -1)
        }

        function test_rightClickLeavesTheSelection() {
            mouseClick(fileList, 20, 10)
            mouseClick(fileList, 20, 50, Qt.RightButton)
            compare(fileList.lvItems.currentIndex, 0)
            compare(fileListRightClicks.count, 1)
            compare(fileListRightClicks.signalArguments[0][0], 2)
        }

        function test_renameConfirmedWithReturn() {
            fileList.editFileName(2)
            keyClick(Qt.Key_D)
            keyClick(Qt.Key_Return)
            compare(renames.count, 1)
            compare(renames.signalArguments[0][0], "gamma")
            compare(renames.signalArguments[0][1], "d")
            compare(fileList.mdItems.get(2).textX, "d")
            fileList.mdItems.setProperty(2, "textX", "gamma")
        }

        function test_stopConfirmsARunningEdit() {
            fileList.editFileName(0)
            keyClick(Qt.Key_Z)
            fileList.stopEditFileName()
            compare(renames.count, 1)
            compare(fileList.mdItems.get(0).textX, "z")
            fileList.mdItems.setProperty(0, "textX", "alpha")
        }

        function test_focusLossAbandonsTheEdit() {
            fileList.editFileName(1)
            keyClick(Qt.Key_Q)
            dropdown.forceActiveFocus()
            compare(fileList.editingIndex, -1)
            fileList.stopEditFileName()
            compare(renames.count, 0)
            compare(fileList.mdItems.get(1).textX, "beta")
        }

        function test_escapeAbandonsTheEdit() {
            fileList.editFileName(1)
            keyClick(Qt.Key_Q)
            keyClick(Qt.Key_Escape)
            compare(fileList.editingIndex, -1)
            keyClick(Qt.Key_Return)
            fileList.stopEditFileName()
            compare(renames.count, 0)
            compare(fileList.mdItems.get(1).textX, "beta")
        }

        function test_emptiedListClearsTheSelection() {
            var model = Qt.createQmlObject('import QtQuick; ListModel { ListElement { textX: "x" } }', fileList)
            var old = fileList.mdItems
            fileList.mdItems = model
            tryCompare(fileList.lvItems, "count", 1)
            fileList.lvItems.currentIndex = 0
            model.clear()
            tryCompare(fileList.lvItems, "currentIndex", -1)
            fileList.mdItems = old
            tryCompare(fileList.lvItems, "count", 3)
        }
    }

    TestCase {
        name: "DropdownList"
        when: windowShown

        function init() {
            dropdown.setCurIndex(-1)
            opened.clear()
            closed.clear()
            picked.clear()
        }
        function cleanup() {
            root.animation_speed = 800
            dropdown.closeList()
            dropdown.closeList()
            tryCompare(dropdown, "isSelect", false)
        }

        function test_faceWithoutRow_data() {
            return [ { tag: "none", index: -1 }, { tag: "past the end", index: 5 } ]
        }
        function test_faceWithoutRow(data) {
            dropdown.setCurIndex(data.index)
            compare(findChild(dropdown, "face").text, "【 OPTIONS 】")
        }

        function test_faceShowsTheChosenRow() {
            dropdown.setCurIndex(3)
            compare(findChild(dropdown, "face").text, "four")
        }

        function test_openingTimeFollowsTheRowCount() {
            compare(findChild(dropdown, "fold").duration, 280)
            root.animation_speed = 10
            compare(findChild(dropdown, "fold").duration, 3)
        }

        function test_opensThenReportsOpen() {
            dropdown.showList()
            compare(opened.count, 1)
            compare(dropdown.isSelect, false)
            tryCompare(dropdown, "isSelect", true, 2000)
        }

        // Downward by default; a list low in its panel hangs its rows above the face instead.
        function test_rowsUnfoldOnTheAskedSide_data() {
            return [{ tag: "downward", upward: false }, { tag: "upward", upward: true }]
        }
        function test_rowsUnfoldOnTheAskedSide(data) {
            root.animation_speed = 10
            dropdown.unfoldsUpward = data.upward
            dropdown.showList()
            tryCompare(dropdown, "isSelect", true, 2000)
            var first = findChild(dropdown, "rowText0").mapToItem(dropdown, 0, 0)
            var last = findChild(dropdown, "rowText4").mapToItem(dropdown, 0, 0)
            verify(first.y < last.y, "rows in their order, top to bottom")
            if (data.upward)
                verify(last.y < 0, "every row above the face")
            else
                verify(first.y >= dropdown.height - 1, "every row below the face")
            mouseClick(findChild(dropdown, "rowText4"))
            compare(dropdown.getCurIndex(), 4)
            dropdown.unfoldsUpward = false
        }

        function test_closeDuringOpeningLeavesItClosed() {
            var fold = findChild(dropdown, "fold")
            dropdown.showList()
            // Closed while the rows slide open.
            tryVerify(function () { return fold.opening && fold.content.y !== fold.foldedY }, 2000)
            dropdown.closeList()
            tryCompare(closed, "count", 1, 2000)
            compare(dropdown.isSelect, false)
            // The movements are the only thing that could open it again: none is left to run.
            compare(fold.moving, false)
            compare(dropdown.isSelect, false)
            compare(closed.count, 1)
        }

        function test_showDuringClosingOpensAgain() {
            root.animation_speed = 10
            dropdown.showList()
            tryCompare(dropdown, "isSelect", true)
            root.animation_speed = 800
            dropdown.closeList()
            dropdown.showList()
            compare(closed.count, 1)
            compare(opened.count, 2)
            tryCompare(dropdown, "isSelect", true, 2000)
        }

        // The rows are made when the list first opens.
        function test_chosenRowIsLit() {
            root.animation_speed = 10
            dropdown.setCurIndex(3)
            dropdown.showList()
            tryCompare(dropdown, "isSelect", true)
            compare(findChild(dropdown, "rowText3").color, root.globalSetting_color)
            compare(findChild(dropdown, "rowText2").color, root.globalSetting_color_enable)
            dropdown.closeList()
            tryCompare(dropdown, "isSelect", false)
        }

        function test_rowClickChoosesAndCloses() {
            root.animation_speed = 10
            dropdown.showList()
            tryCompare(dropdown, "isSelect", true)
            mouseClick(dropdown, 30, 23 + 22 * 2 + 10) // third row
            compare(picked.count, 1)
            compare(picked.signalArguments[0][0], 2)
            compare(dropdown.getCurIndex(), 2)
            tryCompare(dropdown, "isSelect", false)
        }
    }

    TestCase {
        name: "FileListButton"
        when: windowShown

        function test_faceClickAsksForTheListThenOpens() {
            root.animation_speed = 10
            var order = []
            var onUpdate = function() { order.push("update") }
            var onOpened = function() { order.push("opened") }
            fileButton.requestToUpdateList.connect(onUpdate)
            fileButton.listOpened.connect(onOpened)
            mouseClick(fileButton, 20, 10)
            fileButton.requestToUpdateList.disconnect(onUpdate)
            fileButton.listOpened.disconnect(onOpened)
            compare(order, ["update", "opened"])
            tryCompare(fileButton, "isSelect", true)

            // Row 1 of the list inside the frame (2 px margin, rows 19 px apart).
            mouseClick(fileButton, 20, 23 + 2 + 19 + 10)
            compare(fileButtonPicks.signalArguments[0][0], 1)
            compare(fileButton.getCurIndex(), 1)
            tryCompare(fileButton, "isSelect", false)

            // The row that is already selected: the list reports -1.
            mouseClick(fileButton, 20, 10)
            tryCompare(fileButton, "isSelect", true)
            mouseClick(fileButton, 20, 23 + 2 + 19 + 10)
            compare(fileButtonPicks.signalArguments[1][0], -1)
            tryCompare(fileButton, "isSelect", false)
            root.animation_speed = 800
        }

        // A list never opened makes no rows; the row chosen meanwhile is the one it opens on.
        function test_rowsAreMadeOnFirstOpening() {
            root.animation_speed = 10
            var button = createTemporaryObject(closedFileButton, root, { x: 600, y: 100 })
            var rows = findChild(button, "fileList").lvItems
            button.setCurIndex(2)
            compare(button.selectedRow, 2)
            compare(rows.itemAtIndex(0), null)
            compare(rows.itemAtIndex(2), null)
            mouseClick(button, 20, 10)
            tryCompare(button, "isSelect", true)
            verify(rows.itemAtIndex(0) !== null)
            compare(rows.currentIndex, 2)
            verify(rows.itemAtIndex(2).lit)
            root.animation_speed = 800
        }
    }

    TestCase {
        name: "KeyInput"
        when: windowShown

        function test_setKeycode_data() {
            return [
                { tag: "named", code: 5, expectCode: 5, expectName: "B" },
                { tag: "unnamed", code: 77, expectCode: -1, expectName: "" },
            ]
        }
        function test_setKeycode(data) {
            keyBox.setKeycodeUSB(data.code)
            compare(keyBox.keycodeUSB, data.expectCode)
            compare(keyBox.keyname, data.expectName)
        }

        function test_clickClearsTheKey() {
            keyBox.setKeycodeUSB(4)
            mouseClick(keyBox)
            compare(keyBox.keycodeUSB, -1)
            compare(keyCleared.count, 1)
        }
    }

    TestCase {
        name: "Sliders"
        when: windowShown

        function release(item, x) {
            mousePress(item, Math.max(0, Math.min(item.width - 1, x)), 5)
            mouseRelease(item, x, 5)
        }

        function test_slider_data() {
            return [
                { tag: "far left", x: 0, expect: 1 },
                { tag: "beyond the left", x: -20, expect: 1 },
                { tag: "just right of the left end", x: 1, expect: 1 },
                { tag: "middle", x: 75, expect: 4 },
                { tag: "far right", x: 150, expect: 7 },
                { tag: "beyond the right", x: 400, expect: 7 },
            ]
        }
        function test_slider(data) {
            sliderClicks.clear()
            release(slider, data.x)
            compare(slider.currentIndex, data.expect)
            compare(sliderClicks.count, 1)
            compare(sliderClicks.signalArguments[0][0], data.expect)
        }

        function test_slider11_data() {
            return [
                { tag: "far left", x: 0, expect: 0 },
                { tag: "far right", x: 314, expect: 10 },
                { tag: "beyond the right", x: 500, expect: 10 },
                { tag: "middle", x: 157, expect: 5 },
            ]
        }
        function test_slider11(data) {
            release(slider11, data.x)
            compare(slider11.currentIndex, data.expect)
        }
    }

    TestCase {
        name: "KeyInput_2"
        when: windowShown

        function init() {
            keyField.setKeycodeUSB(-1)
            keyCaptured.clear()
        }

        function test_twoClicksWithoutAKey() {
            mouseClick(keyField)
            compare(keyField.isSelect, true)
            mouseClick(keyField)
            compare(keyField.isSelect, false)
            compare(keyField.tmpKeycodeUSB, 0)
            compare(keyField.tmpKeyString, "")
            compare(keyField.text.text, "KEY【 PRESS ANY 】")
            keyField.detectKeyboard(true, 4)
            compare(keyCaptured.count, 0)
        }

        function test_capturesTheNextKey_data() {
            return [
                { tag: "known key", code: 41, expectCode: 41, expectName: "ESC", caption: "KEY 【 ESC 】" },
                { tag: "unnamed key", code: 99, expectCode: 0, expectName: "", caption: "KEY【 PRESS ANY 】" },
            ]
        }
        function test_capturesTheNextKey(data) {
            mouseClick(keyField)
            keyField.detectKeyboard(false, data.code)
            compare(keyField.isSelect, false)
            compare(keyField.tmpKeycodeUSB, data.expectCode)
            compare(keyField.tmpKeyString, data.expectName)
            compare(keyField.text.text, data.caption)
            compare(keyCaptured.count, 1)
            compare(keyCaptured.signalArguments[0][0], data.code)
        }
    }
}
