// SPDX-License-Identifier: GPL-3.0-or-later
// Column of profile buttons P01 … at the right edge. A left click selects a profile, a right
// click opens LOAD / SAVE / RESET / CANCEL for the profile under the pointer; what became of those
// is shown beside the profile's button.
import QtQuick
import "MenuLogic.js" as MenuLogic
import "../basic"
import "../basic/LookDefaults.js" as LookDefaults
import "../basic/UiText.js" as UiText

Item {
    id: menuProf
    width: 49
    height: 26 * 10
    property int currentIndex: 0
    signal indexChanged_btn(int currentIndex)
    // Asks the user before RESET: function (message, answers [{ text, action }]); null resets at once.
    property var ask: null

    // Texts of the context menu rows; translateStrings() refreshes them from the string table.
    property var menuTexts: ["LOAD", "SAVE", "RESET", "CANCEL"]
    readonly property alias buttonCount: profiles.count
    // The context menu, null until first opened.
    readonly property var contextMenu: ctxLoader.item
    readonly property alias fileResult: fileResult

    function initProfile(maxProfile) {
        profiles.clear()
        // There are profile files p1 … p10 only, and the column has room for ten buttons.
        var n = Math.min(MenuLogic.MAX_PROFILES, Math.max(0, Math.floor(Number(maxProfile) || 0)))
        for (var k = 0; k < n; ++k)
            profiles.append({ label: MenuLogic.profileLabel(k) })
    }

    function translateStrings() {
        var t = globalSetting_stringList
        menuTexts = [LookDefaults.uiString(t, UiText.LOAD), LookDefaults.uiString(t, UiText.SAVE), LookDefaults.uiString(t, UiText.RESET),
                     LookDefaults.uiString(t, UiText.CANCEL)]
    }

    function labelAt(k) { return k >= 0 && k < profiles.count ? profiles.get(k).label : "" }
    function buttonAt(k) { return buttons.itemAt(k) }

    function selectProfile(k) {
        if (k === currentIndex || k < 0 || k >= profiles.count)
            return
        currentIndex = k
        indexChanged_btn(k)
    }

    // Opens the context menu for profile k with its right edge at (x, y) of this menu.
    function openMenu(k, x, y) {
        ctxLoader.active = true
        var menu = contextMenu
        menu.profileIndex = k
        menu.rightEdge = x
        menu.y = y
        menu.open()
    }

    // The menu key (or Shift+F10) on profile button k.
    function openMenuByKey(k) {
        openMenu(k, -4, k * 26)
        contextMenu.takeKeys(buttonAt(k))
    }

    // Row of the context menu, chosen once the menu closes.
    function runMenuRow(row) {
        var k = contextMenu.profileIndex
        switch (row) {
        case 0:
            // The pages re-read the profile once the view reports it loaded (fileFinished).
            ui_View.loadProfile(k)
            break
        case 1:
            ui_View.saveProfile(k)
            break
        case 2:
            confirmReset(k)
            break
        default:
            break
        }
    }

    // The view's report of LOAD, SAVE or RESET of profile k. A file refused as no profile is also
    // said in a dialog: the user picked it and must learn why nothing happened.
    function fileFinished(k, action, result, detail) {
        var t = globalSetting_stringList
        var text = MenuLogic.fileResultText(t, labelAt(k), result, detail)
        fileResult.y = Math.max(0, Math.min(k, profiles.count - 1)) * 26
        fileResult.show(MenuLogic.isFileDone(result) ? "applied" : "failed", text)
        if (action === "load" && result === "loaded" && k === currentIndex)
            indexChanged_btn(k)
        if (action === "load" && result === "refused" && typeof ask === "function")
            ask(text, [{ text: LookDefaults.uiString(t, UiText.CLOSE), action: null }])
    }

    Connections {
        target: typeof ui_View === "undefined" ? null : ui_View
        ignoreUnknownSignals: true
        function onProfileFileFinished(profile, action, result, detail) {
            menuProf.fileFinished(profile, action, result, detail)
        }
    }

    // RESET replaces the profile's file by the factory one: ask first.
    function confirmReset(k) {
        var reset = function () {
            ui_View.resetProfile(k)
            if (k === currentIndex)
                indexChanged_btn(k)
        }
        if (typeof ask !== "function") {
            reset()
            return
        }
        var t = globalSetting_stringList
        ask(LookDefaults.uiString(t, UiText.ASK_RESET_PROFILE).arg(labelAt(k)),
            [{ text: LookDefaults.uiString(t, UiText.RESET), action: reset },
             { text: LookDefaults.uiString(t, UiText.STAY), action: null }])
    }

    ListModel { id: profiles }

    // Rows are placed by index rather than by a positioner, so they sit in place at once.
    Item {
        Repeater {
            id: buttons
            model: profiles
            Item {
                id: btn
                required property int index
                required property var model
                y: index * 26
                width: 49
                height: 26
                objectName: "profileButton" + index
                readonly property bool lit: index === menuProf.currentIndex || area.containsMouse
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: model.label
                Accessible.checked: index === menuProf.currentIndex
                Accessible.onPressAction: menuProf.selectProfile(index)
                Keys.onReturnPressed: menuProf.selectProfile(index)
                Keys.onEnterPressed: menuProf.selectProfile(index)
                Keys.onSpacePressed: menuProf.selectProfile(index)
                Keys.onUpPressed: if (index > 0) menuProf.buttonAt(index - 1).forceActiveFocus()
                Keys.onDownPressed: if (index + 1 < profiles.count) menuProf.buttonAt(index + 1).forceActiveFocus()
                // The menu key (or Shift+F10) opens the context menu, as a right click does.
                Keys.onMenuPressed: menuProf.openMenuByKey(index)
                Keys.onPressed: function (event) {
                    if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
                        menuProf.openMenuByKey(index)
                        event.accepted = true
                    }
                }
                FocusRing {}
                Image {
                    anchors.fill: parent
                    source: btn.lit ? skin.fw1 : skin.fw0
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: btn.model.label
                    font.family: "Arial"
                    font.bold: true
                    font.pixelSize: globalSetting_size
                    color: globalSetting_color
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: function (mouse) {
                        if (mouse.button === Qt.RightButton) {
                            // Left of the pointer and clear of the buttons, so its texts stay readable.
                            var p = mapToItem(menuProf, mouse.x, mouse.y)
                            menuProf.openMenu(index, Math.min(p.x, -4), p.y)
                        } else {
                            menuProf.selectProfile(index)
                        }
                    }
                }
            }
        }
    }

    // Left of the buttons, at the row of the profile concerned; long paths are cut in the middle.
    ApplyResult {
        id: fileResult
        objectName: "profileFileResult"
        anchors.right: parent.left
        anchors.rightMargin: 8
        width: Math.min(implicitWidth, 520)
        height: 26
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignRight
        fontSizeMode: Text.FixedSize
        elide: Text.ElideMiddle
        z: 5
    }

    // Made when first opened: most starts never open it.
    Loader {
        id: ctxLoader
        z: 10
        active: false
        sourceComponent: ContextMenu {
            property int profileIndex: -1
            model: menuProf.menuTexts
            onRowChosen: function (row) { menuProf.runMenuRow(row) }
        }
    }
}
