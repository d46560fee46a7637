// SPDX-License-Identifier: GPL-3.0-or-later
// What this program is and where it keeps its files, in the skin's own panel over the dimmed
// window, with the status summary a bug report needs one click away. Escape (through the root's
// popup stack) or CLOSE closes it; the focus goes back where it was.
import QtQuick
import "../basic"
import "../basic/LookDefaults.js" as LookDefaults
import "../basic/UiText.js" as UiText
import "../basic/PopupStack.js" as PopupStack

FocusScope {
    id: about
    anchors.fill: parent
    visible: false

    readonly property bool isOpen: visible
    readonly property bool popupOpen: visible
    function closePopup() { close() }

    // The view's facts: version, licence, dataFolder, shippedFolder, portable.
    property var info: ({})
    // The summary last copied, empty before the button is used.
    property string copiedSummary: ""
    property Item returnFocus: null

    function text(entry) { return LookDefaults.uiString(globalSetting_stringList, entry) }

    function open() {
        info = typeof ui_View.aboutInfo === "function" ? ui_View.aboutInfo() || {} : {}
        copiedSummary = ""
        returnFocus = Window.activeFocusItem
        visible = true
        PopupStack.opened(about)
        forceActiveFocus()
        copyButton.forceActiveFocus()
    }
    function close() {
        if (!visible)
            return
        visible = false
        PopupStack.closed(about)
        if (returnFocus)
            returnFocus.forceActiveFocus()
        returnFocus = null
    }
    function copyStatus() {
        copiedSummary = typeof ui_View.copyStatusSummary === "function" ? String(ui_View.copyStatusSummary()) : ""
    }

    Keys.onEscapePressed: close()

    Rectangle {
        anchors.fill: parent
        color: "#A0000000"
    }
    // Nothing under the box takes the pointer while it is open.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: function (wheel) { wheel.accepted = true }
    }

    component FactLabel: LookText {
        width: 130
    }
    component FactValue: LookText {
        width: panel.width - 60 - 140
        wrapMode: Text.WrapAnywhere
        // Paths are not set smaller; they wrap.
        fontSizeMode: Text.FixedSize
        font.bold: false
    }

    BorderImage {
        id: panel
        objectName: "aboutPanel"
        anchors.centerIn: parent
        width: 540
        height: content.height + 80
        // Decoded when the box shows, not at start.
        source: about.visible ? skin.settingBackground : ""
        border { left: 24; top: 24; right: 24; bottom: 24 }

        Column {
            id: content
            x: 30
            y: 36
            width: panel.width - 60
            spacing: 10

            LookText {
                objectName: "aboutTitle"
                lit: true
                text: about.text(UiText.ABOUT) + " · q5config"
            }
            Grid {
                columns: 2
                columnSpacing: 10
                rowSpacing: 8
                FactLabel { text: about.text(UiText.VERSION) }
                FactValue {
                    objectName: "aboutVersion"
                    text: about.info.version ? String(about.info.version) : ""
                }
                FactLabel { text: about.text(UiText.LICENCE) }
                FactValue {
                    objectName: "aboutLicence"
                    text: about.info.licence ? String(about.info.licence) : ""
                }
                FactLabel { text: about.text(UiText.HOME_PAGE) }
                FactValue {
                    id: homePage
                    objectName: "aboutHomePage"
                    text: globalSetting_url
                    lit: homeMouse.containsMouse || activeFocus
                    font.underline: true
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Link
                    Accessible.name: about.text(UiText.HOME_PAGE) + " " + text
                    function activate() { Qt.openUrlExternally(globalSetting_url) }
                    Keys.onReturnPressed: activate()
                    Keys.onEnterPressed: activate()
                    Keys.onSpacePressed: activate()
                    MouseArea {
                        id: homeMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: homePage.activate()
                    }
                    FocusRing {}
                }
                FactLabel { text: about.text(UiText.DATA_FOLDER) }
                FactValue {
                    objectName: "aboutDataFolder"
                    text: about.info.dataFolder ? String(about.info.dataFolder) : ""
                }
            }
            // Says the summary is on the clipboard; empty space before, so nothing moves.
            LookText {
                objectName: "aboutCopied"
                width: content.width
                height: Math.max(implicitHeight, globalSetting_size * 1.4)
                lit: true
                text: about.copiedSummary.length > 0 ? about.text(UiText.STATUS_COPIED) : ""
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                TextButton {
                    id: copyButton
                    objectName: "aboutCopyButton"
                    width: Math.max(96, labelImplicitWidth + 24)
                    text: about.text(UiText.COPY_STATUS)
                    onClicked: about.copyStatus()
                    KeyNavigation.tab: closeButton
                    KeyNavigation.backtab: homePage
                }
                TextButton {
                    id: closeButton
                    objectName: "aboutCloseButton"
                    width: Math.max(96, labelImplicitWidth + 24)
                    text: about.text(UiText.CLOSE)
                    onClicked: about.close()
                    KeyNavigation.tab: homePage
                    KeyNavigation.backtab: copyButton
                }
            }
        }
    }
}
