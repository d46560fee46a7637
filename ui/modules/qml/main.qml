// SPDX-License-Identifier: GPL-3.0-or-later
// Root of the UI: the background, the logo and the start animation, with the rest of the window
// (Shell.qml: main page, bars, settings panel) made behind the first frame. It publishes the look
// values and skin pictures every other document binds to, and holds the entry points the native
// side calls.
import QtQuick
import "basic"
import "common"
import "basic/LookDefaults.js" as LookDefaults
import "basic/SkinPictures.js" as SkinPictures
import "basic/UiText.js" as UiText
import "common/DeviceStatus.js" as DeviceStatus
import "basic/PopupStack.js" as PopupStack
import "Q5/GlobalSettingLogic.js" as SettingLogic
import "Q5/MenuLogic.js" as MenuLogic

Item {
    id: mainIten
    width: 1000
    height: 600
    visible: false
    clip: true
    // The host scales the whole window down when the screen is smaller than the layout.
    transformOrigin: Item.TopLeft
    // Set by the view: focus rings show from a key press until the next mouse press.
    property bool keyboardInUse: false
    // Key events the controls leave end here.
    focus: true
    Keys.onEscapePressed: closeInnermost()

    // The rest of the window, null until made (needShell()).
    readonly property var shell: shellLoader.item
    // Look values, kept up to date by the global options once the shell is there; before,
    // the built-in values. The skin and animation speed follow what initUI read of the stored
    // options until the page has read them too (lookReady), so they never fall back meanwhile.
    property bool lookReady: false
    readonly property var settings: shell ? shell.settingsOptions : null
    property var startLook: ({ skinNo: LookDefaults.skinNo, animationSpeed: LookDefaults.animationSpeed })
    property int globalSetting_size: settings ? settings._Size : LookDefaults.size
    property color globalSetting_color: settings ? settings._Color : LookDefaults.color
    property color globalSetting_color_enable: settings ? settings._ColorEnable : LookDefaults.colorEnable
    property color globalSetting_color_disable: settings ? settings._ColorDisable : LookDefaults.colorDisable
    property int animation_speed: lookReady ? settings._AnimationSpeed : startLook.animationSpeed
    // Entries a loaded language lacks show their built-in text.
    property var globalSetting_stringList: LookDefaults.completeStrings(settings ? settings._StringList
                                                                         : LookDefaults.builtInStrings())
    property string globalSetting_fontFamily: settings && settings._FontFamily.length > 0
                                              ? settings._FontFamily : LookDefaults.fontFamily
    property string globalSetting_url: LookDefaults.makerUrl
    property int skin_No: lookReady ? settings.skin_No : startLook.skinNo
    property bool isCustomBackground: settings ? settings.isCustomBackground : false
    property url sourceCustomBackground: ""
    // Whether the busy indicator shows.
    property bool busyShown: false
    // The corner decorations' opacity, which the start animation fades in.
    property real decorationOpacity: 0
    // The stored options initUI read, null before it was called; the shell's initUI runs on them
    // when it comes.
    property var storedOptions: null
    // The document of the page shown first, read on the engine's loader thread from initUI on: made
    // later, after the first frame, it is then only made.
    property var firstPageDocument: null

    // The keyboard as the view publishes it (setDeviceState): link, product, firmware, busy.
    property var deviceState: DeviceStatus.noKeyboard()
    readonly property bool deviceBusy: !!deviceState.busy

    // Skin pictures by name (skin.slider, skin.web0, ...); a change of skin_No re-points all of them.
    readonly property string skinDirectory: SkinPictures.folder(skin_No)
    readonly property var skin: SkinPictures.inFolder(skinDirectory)

    signal msg_KB(bool isDown, int usbCode)

    function setProtectUI(interval) {
        busyShown = true
        ui_View.setEnabled(false)
        protectTimer.interval = interval === undefined ? 1000 : Math.max(0, Number(interval) || 0)
        protectTimer.restart()
    }
    // Called by the view whenever the keyboard's state changes.
    function setDeviceState(state) {
        deviceState = state ? state : DeviceStatus.noKeyboard()
    }
    // The indicator shows while input is protected and for as long as a transfer really runs.
    function showBusy() {
        busyShown = protectTimer.running || deviceBusy
    }
    onDeviceBusyChanged: showBusy()

    // Called by the view when every command of an apply has an outcome. An apply no page waits
    // for is the view's own: the changes kept for the keyboard went out when it came back.
    function applyFinished(ticket, viewResult) {
        var result = DeviceStatus.shownResult(viewResult, deviceState)
        var s = needShell()
        if (s.mainQ5.applyFinished(ticket, result) || s.menuDown.totalResult.finished(ticket, result))
            return
        s.menuDown.totalResult.show(result === "applied" ? "sent" : result)
    }

    // A question with answers [{ text, action }], the last one harmless (Escape gives it).
    function ask(message, answers) {
        made(confirmLoader).ask(message, answers)
    }
    // The question is made in the background once the start animation has run, or at once when
    // needed before; the rules panel when it is first opened (and again after it was let go).
    function made(loader) {
        loader.active = true
        if (loader.status !== Loader.Ready)
            loader.asynchronous = false
        return loader.item
    }
    // The shell, made at once if it is not there yet.
    function needShell() {
        return made(shellLoader)
    }
    function ensureShell() {
        needShell()
        made(confirmLoader)
        made(appRulesLoader)
    }
    function openAppRules() {
        var panel = made(appRulesLoader)
        appRulesOpened = true
        if (appRulesKept !== null)
            panel.restoreKept(appRulesKept)
        appRulesKept = null
        panel.open()
    }
    // What the rules panel showed when it was let go, closed a while after it was opened.
    property var appRulesKept: null
    property bool appRulesOpened: false
    function appRulesClosed() {
        var panel = itemOf(appRulesLoader)
        return appRulesOpened && !!panel && !panel.isOpen
    }
    function itemOf(loader) {
        return loader.item
    }
    function releaseAppRules() {
        if (PopupStack.openCount() > 0) {
            appRulesRelease.restart()
            return
        }
        appRulesKept = itemOf(appRulesLoader).keptState()
        appRulesLoader.active = false
        appRulesLoader.asynchronous = true
        console.info(uiLog, "rules panel released")
    }
    function openAbout() {
        made(aboutLoader).open()
    }
    // The device line of the bottom bar: why the keyboard cannot be used, and the fix.
    function openDoctor() {
        made(doctorLoader).open()
    }
    function uiText(k) { return LookDefaults.uiString(globalSetting_stringList, k) }
    // ALL RESET shows the factory values on every page, which loses unapplied work: ask first.
    function confirmTotalReset() {
        ask(uiText(UiText.ASK_RESET_ALL), [
            { text: uiText(UiText.RESET), action: function () {
                setProtectUI(800)
                shell.mainQ5.totalReset()
                shell.menuDown.totalResult.show("reset")
            } },
            { text: uiText(UiText.STAY), action: null }
        ])
    }
    // The close button and the window manager's close: unapplied changes are asked about first.
    // Without the shell there are no pages, so nothing unapplied.
    // The closing animation folded the window away, but the program stays (in the tray): unfold it
    // for the next time it shows.
    function reopen() {
        closeAnimation.stop()
        mainIten.height = 600
    }
    function requestClose() {
        if (closeAnimation.running)
            return
        if (shell)
            shell.mainQ5.confirmLeaving(undefined, function () { closeAnimation.start() }, function () { })
        else
            closeAnimation.start()
    }
    // The start animation needs the stored skin and speed now; the pages are filled once the shell
    // is there, in the same order.
    function initUI() {
        storedOptions = ui_View.loadApConfig() || []
        if (firstPageDocument === null)
            firstPageDocument = Qt.createComponent("Q5/" + MenuLogic.PAGE_DOCUMENTS[MenuLogic.firstPage(ui_View)],
                                                   Component.Asynchronous)
        startLook = SettingLogic.startLook(storedOptions, LookDefaults.skinNo, LookDefaults.animationSpeed)
        // Before the sounds come up behind the first frame: switched off, they are never loaded.
        if (startLook.soundOn !== undefined)
            ui_View.setEnableAudio(startLook.soundOn)
        if (shell)
            initShell()
    }
    function initShell() {
        shell.settingsOptions.initUI(storedOptions)
        shell.mainQ5.initUI()
    }
    // A page not made yet reads the lighting when it comes.
    function zzzMorvane() {
        if (shell)
            shell.mainQ5.zzzMorvane()
    }
    function followKeyboardProfile(index) {
        if (shell)
            shell.mainQ5.followKeyboardProfile(index)
    }
    // A profile chosen from outside the window (a hotkey over the session bus).
    function clickProfile(index) {
        needShell().mainQ5.clickProfile(index)
    }
    function run() { startAnimation.restart() }
    // With animations off the start shows nothing worth the frames on its way: once the first frame
    // is out, the window is put together and shown as the animation would leave it.
    readonly property bool animationsOff: animation_speed <= LookDefaults.animationSpeedOff
    function finishStartAtOnce() {
        if (!startAnimation.running)
            return
        needShell()
        startAnimation.complete()
    }
    Connections {
        target: typeof ui_View === "undefined" ? null : ui_View
        ignoreUnknownSignals: true
        function onFirstFrameShown() {
            if (mainIten.animationsOff)
                mainIten.finishStartAtOnce()
        }
    }
    function detectKeyboard(isDown, usbCode) { msg_KB(isDown, usbCode) }
    function detectMouse(isDown, code, x, y) { }
    // Escape: the innermost open drop-down or menu, else the settings panel.
    // Whether the keyboard focus is inside item (or nowhere, as after its control was disabled).
    function focusIsIn(item) {
        for (var f = Window.activeFocusItem; f; f = f.parent) {
            if (f === item)
                return true
        }
        return Window.activeFocusItem === null || Window.activeFocusItem === mainIten
    }
    function closeInnermost() {
        if (PopupStack.closeInnermost())
            return true
        if (shell && shell.menuUp.isGlobalSettingSelect) {
            shell.menuUp.isGlobalSettingSelect = false
            return true
        }
        return false
    }
    // Both come from the global options, inside the shell.
    function setSkin() {
        shell.menuDown.setSkin()
        shell.mainQ5.setSkin()
    }
    // The settings panel relabels itself when the table changes.
    function translateStrings(code) {
        shell.mainQ5.translateStrings(code)
    }

    onMsg_KB: function(isDown, usbCode) {
        if (shell)
            shell.mainQ5.keyEvent(isDown, usbCode)
    }

    // Dragging anywhere on the window background moves the host window.
    MouseArea {
        id: dragArea
        anchors.fill: parent
        property point pressPoint: Qt.point(0, 0)
        onPressed: function(mouse) { pressPoint = Qt.point(mouse.x, mouse.y) }
        onPositionChanged: function(mouse) {
            if (!pressed)
                return
            // The pointer moves in screen units; the window may be drawn scaled.
            ui_Ctl.onXChanged((mouse.x - pressPoint.x) * mainIten.scale)
            ui_Ctl.onYChanged((mouse.y - pressPoint.y) * mainIten.scale)
        }
    }

    Item {
        id: environment
        objectName: "environment"
        anchors.fill: parent
        opacity: 0
        // The skin's background shows whenever the custom picture is off or cannot be read (moved or
        // deleted since it was chosen), so the window is never left bare.
        // Not held while the custom picture is shown.
        LayerImage {
            objectName: "skinBackground"
            visible: customBackground.status !== Image.Ready
            source: visible ? mainIten.skin.background : ""
        }
        // A user's picture may be a large photo: decoded off the UI thread (the skin's background
        // shows meanwhile) and only as large as it is shown. Scaled to the window's width, unless it
        // is wider than the window, then to its height, so it is never enlarged again to be stretched.
        Image {
            id: customBackground
            objectName: "customBackground"
            property bool byHeight: false
            anchors.fill: parent
            asynchronous: true
            visible: status === Image.Ready
            sourceSize.width: byHeight ? 0 : mainIten.width
            sourceSize.height: byHeight ? mainIten.height : 0
            source: mainIten.isCustomBackground ? mainIten.sourceCustomBackground : ""
            onSourceChanged: byHeight = false
            onStatusChanged: {
                if (status === Image.Ready && !byHeight && implicitWidth >= mainIten.width
                        && implicitHeight < mainIten.height)
                    byHeight = true
            }
        }
        // The skin's background carries its frame; a custom one gets the frame laid over it.
        Item {
            objectName: "frameOverCustomBackground"
            anchors.fill: parent
            visible: customBackground.visible
            Image { source: parent.visible ? mainIten.skin.frameTop : "" }
            Image { y: 554; source: parent.visible ? mainIten.skin.frameBottom : "" }
            Image { y: 33; source: parent.visible ? mainIten.skin.frameLeft : "" }
            Image { x: 992; y: 33; source: parent.visible ? mainIten.skin.frameRight : "" }
        }
    }

    Loader {
        id: shellLoader
        anchors.fill: parent
        asynchronous: true
        source: "Shell.qml"
        onLoaded: {
            if (mainIten.storedOptions !== null)
                mainIten.initShell()
            mainIten.lookReady = true
        }
    }

    Image {
        id: logo
        objectName: "logo"
        x: (mainIten.width - width) / 2
        y: 270
        width: 200
        height: 40
        opacity: 0
        source: logoMouse.containsMouse ? mainIten.skin.web1 : mainIten.skin.web0
        MouseArea {
            id: logoMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                ui_View.playMedia_Index(0x03)
                Qt.openUrlExternally(mainIten.globalSetting_url)
            }
        }
    }

    Loader {
        id: appRulesLoader
        anchors.fill: parent
        z: 97
        active: false
        asynchronous: true
        source: "common/AppRulesPanel.qml"
        onLoaded: item.objectName = "appRulesPanel"
        // Closed a while, the panel is let go as a hidden page is, keeping what it showed.
        Timer {
            id: appRulesRelease
            interval: mainIten.shell ? mainIten.shell.mainQ5.pageReleaseDelay : 8000
            running: mainIten.appRulesClosed()
            onTriggered: mainIten.releaseAppRules()
        }
    }

    Loader {
        id: aboutLoader
        anchors.fill: parent
        z: 97.5
        active: false
        asynchronous: true
        source: "common/AboutBox.qml"
        onLoaded: item.objectName = "aboutBox"
    }

    Loader {
        id: doctorLoader
        anchors.fill: parent
        z: 97
        active: false
        source: "common/DoctorPanel.qml"
    }

    Loader {
        id: confirmLoader
        anchors.fill: parent
        z: 98
        active: false
        asynchronous: true
        source: "common/ConfirmDialog.qml"
        onLoaded: item.objectName = "confirmDialog"
    }

    // In the top bar, left of the close button: it covers no key legend or control. Made with the
    // bar, so the first frame lays out no text.
    Loader {
        x: mainIten.width - width - 48
        y: shell ? shell.menuUp.y + (shell.menuUp.height - height) / 2 : -600
        z: 99
        active: shell !== null
        sourceComponent: BusyIndicator {
            objectName: "busyIndicator"
            busyText: mainIten.deviceBusy ? mainIten.globalSetting_stringList[DeviceStatus.STR_SENDING]
                                          : "LOADING ......"
            readonly property bool shown: mainIten.busyShown
            onShownChanged: setBusy(shown)
            Component.onCompleted: setBusy(shown)
        }
    }

    Timer {
        id: protectTimer
        interval: 1000
        onTriggered: {
            ui_View.setEnabled(true)
            mainIten.showBusy()
            console.info(uiLog, "input enabled")
        }
    }

    // Moments of the UI (a page has slid in, input is enabled again), silent unless enabled with
    // QT_LOGGING_RULES="q5.ui.info=true": end-to-end tests wait for them instead of for a time.
    LoggingCategory {
        id: uiLog
        name: "q5.ui"
        defaultLogLevel: LoggingCategory.Warning
    }

    SequentialAnimation {
        id: startAnimation
        ScriptAction {
            script: {
                ui_View.playMedia_Index(0x01)
                logo.opacity = 0
                logo.y = 270
                environment.opacity = 0
                mainIten.decorationOpacity = 0
                if (shell)
                    shell.resetBars()
                mainIten.visible = true
            }
        }
        NumberAnimation {
            target: logo
            property: "opacity"
            from: 0
            to: 1
            duration: mainIten.animation_speed
            easing.type: Easing.InCirc
        }
        NumberAnimation {
            target: logo
            property: "y"
            from: 270
            to: 4
            duration: mainIten.animation_speed * 1.5
            easing.type: Easing.OutExpo
        }
        ParallelAnimation {
            NumberAnimation {
                target: environment
                property: "opacity"
                from: 0
                to: 1
                duration: mainIten.animation_speed
                easing.type: Easing.OutCirc
            }
            NumberAnimation {
                target: mainIten
                property: "decorationOpacity"
                from: 0
                to: 1
                duration: mainIten.animation_speed
                easing.type: Easing.OutCirc
            }
        }
        onFinished: {
            var s = needShell()
            s.playBars(mainIten.animationsOff)
            s.mainQ5.playOnPowerOn(mainIten.animationsOff)
            confirmLoader.active = true
        }
    }

    NumberAnimation {
        id: closeAnimation
        target: mainIten
        property: "height"
        from: 600
        to: 0
        duration: mainIten.animation_speed
        easing.type: Easing.InOutCubic
        onStarted: console.info(uiLog, "closing in " + duration + " ms")
        onFinished: ui_Ctl.onMinimize()
    }
}
