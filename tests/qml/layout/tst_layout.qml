// SPDX-License-Identifier: GPL-3.0-or-later
// Every page, the settings panel and every drop-down list, in each shipped language at both text
// sizes: no text is cut short, none runs out of the control that holds it, none overlaps another
// text or the window's decoration rings. The languages are the shipped files, read from the data
// tree.
import QtQuick
import QtTest
import "../shell"
import "qrc:/modules/qml/basic/LookDefaults.js" as LookDefaults

LookRoot {
    id: root

    // The shipped language files, as the language list names them.
    readonly property var languageCodes: ({
        "CHINESE (Simp)": "025044", "CHINESE (Trad)": "025208", "ENGLISH": "031000", "FRENCH": "037000",
        "GERMAN": "042000", "JAPANESE": "059000", "KOREAN": "066000", "SPANISH": "111000" })
    property var languageTables: ({})

    // The language slots read the files; everything else stays the shell's double.
    ui_View: new Proxy({
        calls: [], sounds: [], enabled: true,
        setEnabled: function(e) { this.enabled = e },
        playMedia_Index: function(index) { },
        chkLanguages: function() { return root.languageCodes },
        getGlobalStrings: function(code) { return root.languageTables[code] }
    }, {
        get: function(target, name) {
            if (name in target)
                return target[name]
            return function() { return [] }
        }
    })

    Loader {
        id: loader
        source: "qrc:/modules/qml/main.qml"
    }

    // [font] family and [strings] k of a language file, as getGlobalStrings gives them.
    function readLanguage(code) {
        var request = new XMLHttpRequest()
        request.open("GET", Qt.resolvedUrl("../../../data/modules/i18n/lang_" + code + ".ini"), false)
        request.send()
        var table = [""]
        var section = ""
        var lines = String(request.responseText).split("\n")
        for (var i = 0; i < lines.length; ++i) {
            var line = lines[i].replace(/\r$/, "")
            var head = line.match(/^\[(.*)\]$/)
            if (head) {
                section = head[1]
                continue
            }
            var eq = line.indexOf("=")
            if (eq < 0)
                continue
            var key = line.substring(0, eq)
            var value = line.substring(eq + 1)
            if (value.length >= 2 && value[0] === "\"" && value[value.length - 1] === "\"")
                value = value.substring(1, value.length - 1)
            if (section === "font" && key === "family")
                table[0] = value
            else if (section === "strings")
                table[Number(key)] = value
        }
        for (var k = 0; k < table.length; ++k) {
            if (table[k] === undefined)
                table[k] = ""
        }
        return table
    }

    TestCase {
        name: "Layout"
        when: windowShown

        function main() { return loader.item }
        function child(name) { return findChild(loader.item, name) }
        function settings() { return child("globalOptions") }

        function initTestCase() {
            var tables = {}
            for (var name in root.languageCodes)
                tables[root.languageCodes[name]] = readLanguage(root.languageCodes[name])
            root.languageTables = tables
            verify(tables["042000"].length > 146, "the language files are read")
            main().needShell()
            settings()._AnimationSpeed = 10
            main().visible = true
            main().initUI()
            // The window as the start animation leaves it.
            child("environment").opacity = 1
            child("decoration").opacity = 1
            child("menuUp").y = 0
            child("menuDown").y = 600 - child("menuDown").height
            child("logo").y = 4
            var menuFunc = child("menuFunc")
            var menuProf = child("menuProf")
            menuFunc.visible = true
            menuFunc.x = 8
            menuProf.visible = true
            menuProf.x = 1000 - menuProf.width - 8
            settings().fillLanguages()
        }

        // --- Geometry -------------------------------------------------------------------------

        function effectivelyShown(item) {
            for (var p = item; p; p = p.parent) {
                if (!p.visible || p.opacity <= 0.01)
                    return false
            }
            return true
        }
        // Both corners are mapped, so a scaled item gives its scaled size.
        function rectOf(item, x, y, w, h) {
            var a = item.mapToItem(main(), x, y)
            var b = item.mapToItem(main(), x + w, y + h)
            return { x: a.x, y: a.y, w: b.x - a.x, h: b.y - a.y }
        }
        function isPositioner(item) { return item.spacing !== undefined && item.add !== undefined }
        function isListView(item) { return item.highlightFollowsCurrentItem !== undefined }
        function inside(inner, outer) {
            return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.w <= outer.x + outer.w + 1
                    && inner.y + inner.h <= outer.y + outer.h + 1
        }
        function overlap(a, b) {
            return Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x) > 1
                    && Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y) > 1
        }
        function isInSettingPanel(item) {
            for (var p = item; p; p = p.parent) {
                if (p === child("settingPanel"))
                    return true
            }
            return false
        }
        function describe(t) {
            return "\"" + t.text + "\"" + (t.objectName ? " (" + t.objectName + ")" : "")
        }

        // The painted box of a Text in window coordinates.
        function paintedRect(t) {
            var cw = t.contentWidth
            var ch = t.contentHeight
            var w = t.width > 0 ? t.width : cw
            var h = t.height > 0 ? t.height : ch
            var left = 0
            if (t.effectiveHorizontalAlignment === Text.AlignRight)
                left = w - cw
            else if (t.effectiveHorizontalAlignment === Text.AlignHCenter)
                left = (w - cw) / 2
            var top = 0
            if (t.verticalAlignment === Text.AlignBottom)
                top = h - ch
            else if (t.verticalAlignment === Text.AlignVCenter)
                top = (h - ch) / 2
            // The glyphs, not the line's leading: rows of 20 px may hold lines a little higher.
            var glyphs = Math.min(ch, t.font.pixelSize * 1.2)
            return rectOf(t, left, top + (ch - glyphs) / 2, cw, glyphs)
        }

        // Texts shown under item: { text, rect } each, with the faults of single texts in faults.
        function collect(item, list, faults) {
            if (!item || !item.visible || item.opacity <= 0.01)
                return
            if (typeof item.truncated === "boolean" && typeof item.text === "string" && item.text.trim() !== ""
                    && effectivelyShown(item))
                check(item, list, faults)
            var kids = item.children
            for (var i = 0; i < kids.length; ++i)
                collect(kids[i], list, faults)
        }

        function check(t, list, faults) {
            var r = paintedRect(t)
            var centre = { x: r.x + r.w / 2, y: r.y + r.h / 2, w: 0, h: 0 }
            // Clipped away (a list row scrolled out of sight) is not shown; half clipped is cut off.
            for (var p = t.parent; p; p = p.parent) {
                if (!p.clip)
                    continue
                var box = rectOf(p, 0, 0, p.width, p.height)
                if (!inside(centre, box))
                    return
                if (!inside(r, box) && !isListView(p)) {
                    faults.push(describe(t) + " is clipped")
                    return
                }
            }
            if (t.truncated)
                faults.push(describe(t) + " is cut short")
            var holder = t.parent
            while (holder && isPositioner(holder))
                holder = holder.parent
            if (holder && holder.width > 0 && holder.height > 0) {
                var hb = rectOf(holder, 0, 0, holder.width, holder.height)
                if (r.x < hb.x - 1 || r.x + r.w > hb.x + hb.w + 1)
                    faults.push(describe(t) + " runs out of its control")
            }
            list.push({ item: t, rect: r })
        }

        // The decoration rings are drawn over the pages and menus, below the settings panel.
        function overlaps(list, faults) {
            var rings = child("decoration").children
            for (var i = 0; i < list.length; ++i) {
                for (var j = i + 1; j < list.length; ++j) {
                    if (overlap(list[i].rect, list[j].rect))
                        faults.push(describe(list[i].item) + " overlaps " + describe(list[j].item))
                }
                for (var d = 0; d < rings.length && !isInSettingPanel(list[i].item); ++d) {
                    if (overlap(list[i].rect, rectOf(rings[d], 0, 0, rings[d].width, rings[d].height)))
                        faults.push(describe(list[i].item) + " crosses a decoration ring")
                }
            }
        }

        // --- Pages and lists ------------------------------------------------------------------

        function showPage(index) {
            var mainQ5 = child("mainQ5")
            mainQ5.pageArea.visible = true
            child("menuFunc").currentIndex = index
            mainQ5.show(index)
            // The page shown slides out first and the new one slides in when it has ended: both
            // at rest, with the new page current.
            tryVerify(function() {
                return mainQ5.currentPage === index && !mainQ5.slidingIn && !mainQ5.slidingOut
            }, 10000)
        }

        function dropDowns(item, found) {
            if (!item || !item.visible || !item.enabled)
                return found
            if (typeof item.showList === "function" && typeof item.closeList === "function")
                found.push(item)
            for (var i = 0; i < item.children.length; ++i)
                dropDowns(item.children[i], found)
            return found
        }

        // Faults of what is shown under scope, then of each of its lists opened in turn (their rows
        // only: an open list covers what lies below it).
        function faultsOf(scope, label) {
            var faults = []
            var texts = []
            collect(scope, texts, faults)
            // The top bar, the menus and the bottom bar stay on screen beside the page.
            if (scope !== main()) {
                collect(child("menuUp"), texts, faults)
            }
            overlaps(texts, faults)
            var lists = dropDowns(scope, [])
            for (var i = 0; i < lists.length; ++i) {
                var list = lists[i]
                list.showList()
                tryCompare(list, "isSelect", true, 2000)
                var rows = []
                collect(list, rows, faults)
                overlaps(rows, faults)
                list.closeList()
                tryCompare(list, "isSelect", false, 2000)
            }
            return faults.map(function(f) { return label + ": " + f })
        }

        function test_textsFit_data() {
            var rows = []
            var names = Object.keys(root.languageCodes).sort()
            for (var i = 0; i < names.length; ++i) {
                for (var size = 0; size < 2; ++size)
                    rows.push({ tag: names[i] + (size ? " LARGER" : " NORMAL"), row: i, size: size })
            }
            return rows
        }
        function test_textsFit(data) {
            settings().loadLanguage(data.row)
            settings().setSizeChoice(data.size)
            child("menuUp").isGlobalSettingSelect = false
            tryCompare(child("settingPanel"), "visible", false, 2000)
            var faults = []
            var pages = ["keyPage", "macroPage", "colorPage", "backLightPage"]
            for (var p = 0; p < pages.length; ++p) {
                showPage(p)
                faults = faults.concat(faultsOf(main(), pages[p]))
            }
            // The key page's other function rows show other second controls.
            showPage(0)
            var keyPage = child("keyPage")
            keyPage.setGamingMode(true)
            for (var f = 1; f < 3; ++f) {
                keyPage.chooseFunctionRow(f)
                faults = faults.concat(faultsOf(main(), "keyPage row " + f))
            }
            keyPage.chooseFunctionRow(0)
            keyPage.setGamingMode(false)
            // The colour page with each category.
            showPage(2)
            var colorPage = child("colorPage")
            for (var c = 0; c < 2; ++c) {
                colorPage.chooseCategory(c, 0)
                faults = faults.concat(faultsOf(main(), "colorPage category " + c))
            }
            child("menuUp").isGlobalSettingSelect = true
            tryCompare(child("globalSetting").parent, "x", 0, 2000)
            faults = faults.concat(faultsOf(child("settingPanel"), "settings"))
            child("menuUp").isGlobalSettingSelect = false
            // The About box, with the long texts it may hold: a deep data folder and the copy notice.
            ui_View.aboutInfo = function () {
                return { version: "1.0.0", licence: "GPL-3.0-or-later",
                         dataFolder: "/home/someone-with-a-long-name/.local/share/q5config/and/some/more/folders" }
            }
            ui_View.copyStatusSummary = function () { return "summary" }
            main().openAbout()
            child("aboutBox").copyStatus()
            faults = faults.concat(faultsOf(child("aboutBox"), "about"))
            child("aboutBox").close()
            compare(faults, [])
        }
    }
}
