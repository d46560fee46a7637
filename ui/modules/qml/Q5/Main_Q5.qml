// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's main page: function menu, profile menu and the page area showing one of the
// four function pages, plus the key code strings every document reaches as _KeyCodeString.
import QtQuick
import "../basic"
import "../common/DeviceStatus.js" as DeviceStatus
import "../basic/LookDefaults.js" as LookDefaults
import "../basic/UiText.js" as UiText
import "../basic/PopupStack.js" as PopupStack
import "MenuLogic.js" as MenuLogic

Item {
    id: main_Q5
    width: 1000
    height: 600

    property int lastPressKeyCode: 0
    signal msg_KB(bool isDown, int usbCode)
    // An apply started for the pages being left; its result belongs in the bottom bar.
    signal leavingApplyStarted(int ticket)

    // Asks the user: function (message, answers [{ text, action }]); null answers nothing and goes on.
    property var ask: null
    // The profile the pages show (the profile menu's selection moves first).
    property int shownProfile: 0
    // The APPS button asks for the rules panel of profiles that follow the focused application.
    signal appRulesRequested

    // Page shown in the page area (-1: none) and the page the running slide-out leads to.
    property int currentPage: -1
    property int targetPage: -1
    property bool completed: false

    readonly property alias pageArea: pageArea
    readonly property alias menuFunc: menuFunc
    readonly property alias menuProf: menuProf
    readonly property alias slidingIn: slideIn.running
    readonly property alias slidingOut: slideOut.running

    // The four pages, null until made: the page shown first is made in the background after the
    // window's first frame, while the logo fades in, the others when first opened (or at once when
    // something needs them). Each is filled as initUI would have filled it when it comes.
    property var keyPage: null
    property var macroPage: null
    property var colorPage: null
    property var backLightPage: null
    // What initUI read for the pages; null until it ran.
    property var pageSetup: null
    // initUI's read of the keyboard's lighting, left for after the window's first frame when no
    // lighting page is there yet; it still comes before a lighting page is filled or the profile
    // changes. The key and macro pages show none of it, so their first frame does not wait for it
    // (nor for the profile file it is stored in).
    property bool ledSyncPending: false

    KeyCodeString { id: _KeyCodeString }

    function initUI() {
        var hwDef = ui_View.loadHWDef()
        var usbStr = ui_View.loadUsbStr()
        var usbCode = ui_View.loadUsbCode()
        var maxProfile = ui_View.getMaxProfile()
        _KeyCodeString.initUI(hwDef, usbStr, usbCode)
        // The page area opens on the page used last (the key page the first time).
        menuFunc.currentIndex = firstPage()
        menuProf.initProfile(maxProfile)
        var profile = Number(ui_View.ui_A1H_GetCurrentProfile())
        if (isFinite(profile) && profile >= 0)
            menuProf.currentIndex = profile
        shownProfile = menuProf.currentIndex
        pageSetup = { hwDef: hwDef }
        ledSyncPending = true
        fillPage(0)
        fillPage(1)
        if (pageAt(2) || pageAt(3))
            syncLedOnce()
        fillPage(2)
        fillPage(3)
        preparePage(menuFunc.currentIndex)
    }

    // --- Pages made when needed ---------------------------------------------------------------------

    readonly property var pageLoaders: [keyLoader, macroLoader, colorLoader, backLightLoader]
    // Each page's property above, also its object name.
    readonly property var pageNames: ["keyPage", "macroPage", "colorPage", "backLightPage"]

    function pageAt(index) {
        return [keyPage, macroPage, colorPage, backLightPage][index] || null
    }
    // Starts making the page in the background; it comes when the view has time for it.
    function preparePage(index) {
        if (index >= 0 && index < pageLoaders.length)
            pageLoaders[index].active = true
    }
    // The page, made at once if it is not there yet.
    function needPage(index) {
        if (index < 0 || index >= pageLoaders.length)
            return null
        var loader = pageLoaders[index]
        loader.active = true
        if (loader.status !== Loader.Ready)
            loader.asynchronous = false
        return pageAt(index)
    }
    function ensurePages() {
        for (var i = 0; i < pageLoaders.length; ++i)
            needPage(i)
    }
    readonly property bool pagesReady: !!(keyPage && macroPage && colorPage && backLightPage)

    function syncLedOnce() {
        if (!ledSyncPending)
            return
        ledSyncPending = false
        ui_View.syncLed()
    }

    // --- Pages let go while hidden ------------------------------------------------------------------

    // A page hidden this long with nothing unapplied is let go (its objects, bindings and pictures
    // are most of what the window holds) and made again when next shown, with what it showed.
    property int pageReleaseDelay: 8000
    // What each released page showed (its keptState()), given back when it is made again.
    property var keptPages: [null, null, null, null]

    function pageHidden(index) {
        return index !== currentPage && index !== targetPage && !slideIn.running && !slideOut.running
    }
    // Nothing of the page may be lost or cut short: no unapplied edit, no apply waiting for or
    // showing its result, no drop-down or dialog open, no transfer running, nothing the page
    // itself is busy with (a recording).
    function releasable(index) {
        var page = pageAt(index)
        if (!page || !pageHidden(index) || PopupStack.openCount() > 0)
            return false
        if (typeof mainIten !== "undefined" && mainIten.deviceBusy)
            return false
        if (unappliedPages([page]).length > 0)
            return false
        var result = page.applying ? page.applying.result : null
        if (result && (result.ticket >= 0 || result.visible))
            return false
        return typeof page.canRelease !== "function" || page.canRelease()
    }
    // True when the page was let go; it is made again by the next needPage or preparePage.
    function releasePage(index) {
        if (!releasable(index))
            return false
        var page = pageAt(index)
        var kept = keptPages.slice()
        kept[index] = typeof page.keptState === "function" ? page.keptState() : {}
        keptPages = kept
        main_Q5[pageNames[index]] = null
        var loader = pageLoaders[index]
        loader.active = false
        loader.asynchronous = true
        console.info(uiLog, "page released", index)
        return true
    }
    function restoreKept(index) {
        var state = keptPages[index]
        if (!state)
            return
        var kept = keptPages.slice()
        kept[index] = null
        keptPages = kept
        var page = pageAt(index)
        if (typeof page.restoreKept === "function")
            page.restoreKept(state)
    }
    // The loader's timer: started when its page is hidden, tried again while something holds it.
    function releaseTimerFired(index, timer) {
        if (pageAt(index) && !releasePage(index) && !pageLoaders[index].visible)
            timer.restart()
    }

    // A page's loader has made it: it takes its name, place and texts, then what initUI gives it.
    function pageMade(index) {
        if (index === 2 || index === 3)
            syncLedOnce()
        var page = pageLoaders[index].item
        page.objectName = pageNames[index]
        if (index === 1 || index === 3)
            page.y = 46
        page.translateStrings()
        main_Q5[pageNames[index]] = page
        fillPage(index)
        restoreKept(index)
        // Made for ALL SAVE or on its way in behind another page: hidden from now on. (The first
        // page, made during the start animation, waits to be shown.)
        if (currentPage >= 0 && !pageLoaders[index].visible)
            pageLoaders[index].releaseTimer.restart()
    }
    // initUI's work for one page, when both have happened.
    function fillPage(index) {
        var page = pageAt(index)
        if (!page || !pageSetup)
            return
        if (index === 0 || index === 2)
            page.initUI(true, pageSetup.hwDef)
        else
            page.initUI()
    }

    function firstPage() {
        return MenuLogic.firstPage(ui_View)
    }

    function openPage(index) {
        if (index >= 0 && typeof ui_View.saveLastPage === "function")
            ui_View.saveLastPage(index)
        show(index)
    }

    // The keyboard changed its lighting on its own; the profile file is already up to date. A page
    // not made yet reads it when it comes.
    function zzzMorvane() {
        syncLedOnce()
        callIfPresent(colorPage, "initUI")
        callIfPresent(backLightPage, "initUI")
        if (colorPage)
            colorPage.playEffect(colorPage.visible)
    }

    function changeProfile(index) {
        syncLedOnce()
        shownProfile = index
        ui_View.ui_21H_SetCurrentProfile(index)
        showProfile()
    }

    // As a click on the profile's button: unapplied changes are asked about first.
    function clickProfile(index) {
        menuProf.selectProfile(index)
    }

    // The keyboard switched to another profile on its own (its profile key): show that one as a
    // click on it would, without switching the keyboard.
    function followKeyboardProfile(index) {
        if (index === shownProfile || index < 0 || index >= ui_View.getMaxProfile())
            return
        syncLedOnce()
        menuProf.currentIndex = index
        shownProfile = index
        showProfile()
    }

    // The pages re-read the profile shown, after the keyboard's lighting of it is asked for.
    function showProfile() {
        callIfPresent(keyPage, "initUI")
        ui_View.syncLed()
        callIfPresent(colorPage, "initUI")
        callIfPresent(backLightPage, "initUI")
        if (colorPage)
            colorPage.playEffect(colorPage.visible)
    }

    function setSkin() {
        menuFunc.setSkin()
    }

    // --- Leaving unapplied changes ------------------------------------------------------------------

    // The pages of the list that hold changes not yet applied.
    function unappliedPages(pages) {
        var list = pages === undefined ? [keyPage, colorPage, backLightPage] : pages
        var dirty = []
        for (var i = 0; i < list.length; ++i) {
            if (list[i] && typeof list[i].hasUnappliedChanges === "function" && list[i].hasUnappliedChanges())
                dirty.push(list[i])
        }
        return dirty
    }
    // Before leaving pages with unapplied changes: apply them, discard them, or stay.
    function confirmLeaving(pages, proceed, stay) {
        var dirty = unappliedPages(pages)
        if (dirty.length === 0 || typeof ask !== "function") {
            proceed()
            return
        }
        var t = globalSetting_stringList
        ask(LookDefaults.uiString(t, UiText.ASK_UNAPPLIED), [
            { text: LookDefaults.uiString(t, UiText.APPLY), action: function () {
                leavingApplyStarted(DeviceStatus.runApply(ui_View, function () {
                    for (var i = 0; i < dirty.length; ++i)
                        applyPage(dirty[i])
                }))
                proceed()
            } },
            { text: LookDefaults.uiString(t, UiText.DISCARD), action: function () {
                for (var i = 0; i < dirty.length; ++i)
                    dirty[i].initUI()
                proceed()
            } },
            { text: LookDefaults.uiString(t, UiText.STAY), action: stay }
        ])
    }
    function applyPage(page) {
        if (page === keyPage)
            keyPage.allSave()
        else
            page.pageApply()
    }
    // The function menu asks for another page.
    function requestPage(index) {
        if (index === currentPage) {
            openPage(index)
            return
        }
        confirmLeaving(currentPage >= 0 ? [pageAt(currentPage)] : [],
                       function () { openPage(index) },
                       function () { menuFunc.currentIndex = currentPage })
    }
    // The profile menu asks for another profile; a re-selection of the one shown (after LOAD or RESET
    // replaced its file) reads the new file at once.
    function requestProfile(index) {
        if (index === shownProfile) {
            changeProfile(index)
            return
        }
        confirmLeaving(undefined, function () { changeProfile(index) },
                       function () { menuProf.currentIndex = shownProfile })
    }

    function translateStrings(code) {
        for (var i = 0; i < pageLoaders.length; ++i)
            callIfPresent(pageAt(i), "translateStrings")
        menuFunc.translateStrings()
        menuProf.translateStrings()
    }

    // A key event of the keyboard hook, forwarded to the pages.
    function keyEvent(isDown, usbCode) {
        if (isDown)
            lastPressKeyCode = usbCode
        msg_KB(isDown, usbCode)
    }

    // ALL SAVE and ALL RESET of the bottom bar, run by the pages that take part (made for it when
    // not opened yet). ALL SAVE is one apply; its ticket is returned for the bar's result.
    function totalApply() {
        ensurePages()
        return DeviceStatus.runApply(ui_View, function () {
            callIfPresent(keyPage, "allSave")
            callIfPresent(colorPage, "pageApply")
            callIfPresent(backLightPage, "pageApply")
        })
    }
    // The view's report of an apply; true when one of the pages was waiting for it.
    function applyFinished(ticket, result) {
        var pages = [keyPage, colorPage, backLightPage]
        for (var i = 0; i < pages.length; ++i) {
            var page = pages[i]
            if (page && typeof page.applyFinished === "function" && page.applyFinished(ticket, result))
                return true
        }
        return false
    }
    function totalReset() {
        ensurePages()
        callIfPresent(keyPage, "allReset")
        callIfPresent(colorPage, "pageReset")
        callIfPresent(backLightPage, "pageReset")
    }
    function callIfPresent(page, name) {
        if (page && typeof page[name] === "function")
            page[name]()
    }

    // The menus slide in from the sides; then the page area shows the function menu's page. At once:
    // everything where the slides leave it, in this call.
    function playOnPowerOn(atOnce) {
        preparePage(menuFunc.currentIndex)
        powerOn.stop()
        pageArea.visible = false
        menuProf.x = width
        menuFunc.x = -150
        menuProf.visible = true
        menuFunc.visible = true
        powerOn.start()
        if (atOnce) {
            powerOn.complete()
            slideIn.complete()
        }
    }

    function show(index) {
        ui_View.playMedia_Index(0x02)
        if (slideOut.running) {
            targetPage = index
            slideOut.complete()
            return
        }
        if (slideIn.running) {
            needPage(index)
            targetPage = index
            currentPage = index
            slideIn.complete()
            return
        }
        if (index < 0) {
            targetPage = index
            slideOut.start()
            return
        }
        if (targetPage < 0) {
            targetPage = index
            slideInPage(index)
        } else {
            // Made in the background while the page shown slides out.
            preparePage(index)
            targetPage = index
            slideOut.start()
        }
    }

    function slideOutEnded() {
        if (targetPage >= 0)
            slideInPage(targetPage)
        else
            currentPage = targetPage
    }
    // A page slides in only once it is there.
    function slideInPage(index) {
        needPage(index)
        currentPage = index
        slideIn.start()
    }

    onMsg_KB: function(isDown, usbCode) {
        if (macroPage)
            macroPage.detectKeyboard(isDown, usbCode)
        callKeyEvent(colorPage, isDown, usbCode)
        callKeyEvent(keyPage, isDown, usbCode)
    }
    function callKeyEvent(page, isDown, usbCode) {
        if (page && typeof page.keyEvent === "function")
            page.keyEvent(isDown, usbCode)
    }

    Component.onCompleted: completed = true

    Menu_Func {
        id: menuFunc
        objectName: "menuFunc"
        x: -150
        y: 160
        visible: false
        // Above the page area, as it is declared first for the Tab order.
        z: 1
        onIndexChanged_btn: function(currentIndex) { main_Q5.requestPage(currentIndex) }
    }
    Item {
        id: pageArea
        objectName: "pageArea"
        x: 171
        y: 96
        width: 759
        height: 442
        clip: true
        visible: false

        // The frame behind the sliding pages, from its nine pieces (their sides and inside are
        // uniform: stretched without smoothing, they come out as the whole picture).
        BorderImage {
            anchors.fill: parent
            smooth: false
            border { left: 16; top: 16; right: 16; bottom: 16 }
            source: skin.listCenter
        }
        component PageLoader: Loader {
            id: loader
            required property int index
            readonly property alias releaseTimer: releaseTimer
            active: false
            asynchronous: true
            source: MenuLogic.PAGE_DOCUMENTS[index]
            visible: main_Q5.currentPage === index
            onLoaded: main_Q5.pageMade(index)
            onVisibleChanged: {
                if (visible)
                    releaseTimer.stop()
                else if (item)
                    releaseTimer.restart()
            }
            Timer {
                id: releaseTimer
                interval: main_Q5.pageReleaseDelay
                onTriggered: main_Q5.releaseTimerFired(loader.index, releaseTimer)
            }
        }
        Item {
            id: pageContent
            objectName: "pageContent"
            width: pageArea.width
            height: pageArea.height

            PageLoader {
                id: keyLoader
                index: 0
            }
            PageLoader {
                id: macroLoader
                index: 1
            }
            PageLoader {
                id: colorLoader
                index: 2
            }
            PageLoader {
                id: backLightLoader
                index: 3
            }
        }
        // The open page's button closes the area; what is left says how to open one again.
        LookText {
            objectName: "noPageHint"
            anchors.centerIn: parent
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            visible: main_Q5.currentPage < 0 && main_Q5.targetPage < 0 && !slideOut.running
            // Laid out only when it shows: at start the area opens on a page.
            text: visible ? LookDefaults.uiString(globalSetting_stringList, UiText.HINT_CHOOSE_PAGE) : ""
        }
    }
    // A frame is being made with this page in it: the lighting is read once that frame is out.
    Connections {
        target: main_Q5.ledSyncPending && main_Q5.visible ? main_Q5.Window.window : null
        function onAfterAnimating() { afterFirstFrame.start() }
    }
    Timer {
        id: afterFirstFrame
        interval: 0
        onTriggered: main_Q5.syncLedOnce()
    }
    Connections {
        target: main_Q5.colorPage
        function onVisibleChanged() {
            if (main_Q5.completed)
                main_Q5.colorPage.playEffect(main_Q5.colorPage.visible)
        }
    }
    Connections {
        target: main_Q5.backLightPage
        function onVisibleChanged() {
            if (main_Q5.backLightPage.visible && main_Q5.completed)
                main_Q5.backLightPage.syncColor()
        }
    }

    Menu_Prof {
        id: menuProf
        objectName: "menuProf"
        x: main_Q5.width
        y: 160
        visible: false
        ask: main_Q5.ask
        onIndexChanged_btn: function(currentIndex) { main_Q5.requestProfile(currentIndex) }
    }
    // Below the column of ten profile buttons; a followed focus change clicks one of them.
    FollowApps {
        id: followApps
        objectName: "followApps"
        profileMenu: menuProf
        x: menuProf.x
        y: menuProf.y + menuProf.height + 12
        visible: menuProf.visible
        onRulesRequested: main_Q5.appRulesRequested()
    }

    NumberAnimation {
        id: slideIn
        target: pageContent
        property: "x"
        from: -2 * pageArea.width
        to: 0
        duration: animation_speed * 0.5
        easing.type: Easing.OutCubic
        onStopped: console.info(uiLog, "page shown", main_Q5.currentPage)
    }

    NumberAnimation {
        id: slideOut
        target: pageContent
        property: "x"
        from: 0
        to: -2 * pageArea.width
        duration: animation_speed * 0.5
        easing.type: Easing.InCubic
        onStopped: main_Q5.slideOutEnded()
    }
    ParallelAnimation {
        id: powerOn
        NumberAnimation {
            target: menuProf
            property: "x"
            to: main_Q5.width - menuProf.width - 8
            duration: animation_speed
            easing.type: Easing.OutElastic
        }
        NumberAnimation {
            target: menuFunc
            property: "x"
            to: 8
            duration: animation_speed
            easing.type: Easing.OutElastic
        }
        onFinished: {
            // The page first, so the area never shows as empty on its way.
            main_Q5.targetPage = menuFunc.currentIndex
            pageArea.visible = true
            main_Q5.slideInPage(menuFunc.currentIndex)
            // The keyboard starts at the open page's button, where its ring shows it.
            var focused = Window.activeFocusItem
            if (!focused || !focused.activeFocusOnTab)
                menuFunc.focusRow(menuFunc.currentIndex)
        }
    }
}
