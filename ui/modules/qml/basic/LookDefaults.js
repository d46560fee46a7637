// SPDX-License-Identifier: GPL-3.0-or-later
// Initial look values and the built-in UI string table (used until a language is loaded, and for
// every entry a loaded language lacks).
.pragma library

var size = 11
var color = "#FF00FFFF"
var colorEnable = "#FFAAAAAA"
var colorDisable = "#80FFFFFF"
var animationSpeed = 800 // ms of a page slide with animations on
var animationSpeedOff = 10 // ... and off
var skinNo = 1
var isCustomBackground = false
var fontFamily = "Arial"

var _builtIn = [
    "Arial",
    "OPTIONS",
    "LOOP", "SPEED", "BRIGHTNESS", "DIRECTION", "PAINTING", "EFFECTS",
    "USER DEFINE 1", "USER DEFINE 2", "USER DEFINE 3", "USER DEFINE 4", "USER DEFINE 5",
    "STATIC", "BREATHING", "WAVE", "INDUCTION DARKEN", "MARQUEE", "RIPPLE", "INDUCTION BRIGHTEN",
    "NEON", "MARQUEE COLORFUL", "RAINING", "MARQUEE CIRCLE", "SPOTLIGHT", "ROTATION",
    "SKIN", "SOUND", "ANIMATED", "LANGUAGE", "BACKGROUND", "ON", "OFF", "TEXT", "SIZE", "COLOR",
    "BRIGHTNESS", "NORMAL", "LARGER",
    "SKIN 1", "SKIN 2", "SKIN 3", "SKIN 4", "SKIN 5",
    "MACRO", "ACTION",
    "KEYBOARD", "MOUSE", "MEDIA", "COMBO KEY", "MACRO",
    "LEFT", "RIGHT", "MIDDLE", "B4", "B5",
    "NEXT TRACK", "PREVIOUS TRACK", "STOP", "PLAY / PAUSE", "MUTE", "VOLUME UP", "VOLUME DOWN",
    "MEDIA SELECT", "MAIL", "CALCULATOR", "MY COMPUTER", "WWW SEARCH", "WWW HOME", "WWW BACK",
    "WWW FORWARD", "WWW STOP", "WWW REFRESH", "WWW FAVORITES",
    "KEY", "MACRO", "COLOR",
    "RESET", "CANCEL",
    "GAMING MODE",
    "DELETE", "CUT", "PASTE", "COPY",
    "LOAD", "SAVE",
    "SENSOR",
    "LED POWER ON", "TWINKLING", "GLIDING", "FINGER MOVING", "VERTICAL FLIPPING", "YO-YO",
    "FIRE KEY", "TRIPLE CLICK", "DPI SWITCH", "NORMAL PLAY", "TIMES", "ALWAYS REPEAT",
    "REPEAT ON PRESSED", "POLLING RATE", "CURSOR SPEED", "VERTICAL SCROLL SPEED",
    "DOUBLE CLICK SPEED", "DPI LEVEL", "DPI INDICATOR LED", "DEFAULT", "APPLY", "SCROLL SWAP",
    "SCROLL UP", "SCROLL DOWN", "LED CONTROL",
    "RENAME",
    "ALL RESET", "ALL SAVE",
    // 115 … 134: the keyboard's state, apply results, confirmations and profile file results
    "NO KEYBOARD",
    "%1 CONNECTED · FIRMWARE %2",
    "%1 FOUND BUT CANNOT BE OPENED — PERMISSION",
    "SENDING ......",
    "APPLIED",
    "NOT APPLIED — TRANSFER FAILED",
    "NOT APPLIED — KEYBOARD BUSY",
    "SAVED — WILL BE SENT WHEN THE KEYBOARD IS CONNECTED",
    "CHANGES WAITING FOR THE KEYBOARD",
    "WAITING CHANGES SENT",
    "RESET EVERY PAGE TO THE FACTORY SETTINGS?",
    "RESET %1 TO THE FACTORY PROFILE?",
    "THE CHANGES ON THIS PAGE ARE NOT APPLIED.",
    "DISCARD",
    "STAY",
    "RESET — NOT YET APPLIED",
    "%1 SAVED TO %2",
    "%1 LOADED FROM %2",
    "%1 RESET TO THE FACTORY PROFILE",
    "%1 — NOTHING CHANGED: %2",
    // 135 ... 146: keyboard use, captions and hints
    "SETTINGS", "CLOSE", "PRESS ANY", "KEY", "DELAY", "ms", "KEYS", "BACKWARD", "FORWARD",
    "TURN ON GAMING MODE TO EDIT: THE KEYBOARD TAKES KEY ASSIGNMENTS ONLY IN THAT MODE", "DRAG A RECTANGLE OVER THE KEYS TO PAINT THEM", "PRESS A KEY TO ASSIGN IT",
    // 147 ... 164: not used yet
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    // 165 ... 173: the About box, the hint shown without a keyboard and the settings not stored yet
    "ABOUT", "VERSION", "LICENCE", "HOME PAGE", "DATA FOLDER", "COPY STATUS FOR A BUG REPORT",
    "STATUS COPIED: PASTE IT INTO THE REPORT",
    "CHECK THE USB CABLE AND THE DEVICE PERMISSIONS, OR START WITH --virtual-keyboard TO TRY EVERYTHING WITHOUT ONE",
    "NOT STORED YET: APPLY KEEPS THESE CHOICES",
    // 174: recording in a Wayland window
    "KEYS ARE RECORDED ONLY WHILE THIS WINDOW HAS THE FOCUS",
    // 175 ... 194: profiles that follow the focused application
    "APPS", "PROFILES FOR APPLICATIONS", "FOLLOW THE FOCUSED APPLICATION", "START AT LOGIN",
    "DEFAULT PROFILE", "WINDOW CLASS", "RULES", "OPEN WINDOWS", "ADD", "REMOVE", "REFRESH",
    "THIS WAYLAND DESKTOP DOES NOT TELL WHICH APPLICATION HAS THE FOCUS",
    "TYPE A WINDOW CLASS OR PICK AN OPEN WINDOW", "THAT PROFILE DOES NOT EXIST",
    "NO RULES YET: EVERY APPLICATION USES THE DEFAULT PROFILE", "NEEDS AN X11 DISPLAY", "PROFILE",
    "FOLLOWING: %1", "NOT FOLLOWING YET: CLICK HERE TO LOAD THE KWIN SCRIPT", "NOT FOLLOWING YET: RUN %1",
    // 195 ... 204: hints for a first use
    "CHOOSE A PAGE IN THE MENU ON THE LEFT",
    "", "", "", "", "", "", "", "", "",
    // 205 ... 219: access to the keyboard
    "NOT SENT — NO PERMISSION TO OPEN THE KEYBOARD (SAVED IN THE PROFILE)",
    "KEYBOARD ACCESS", "FINDING", "FIX", "INSTALL THE RULE", "CHECK AGAIN", "RUN",
    "", "", "", "", "", "", "", ""
]

// Entries of the built-in table (each engineer's range is padded to its end).
var STRING_COUNT = _builtIn.length

// A fresh copy, so callers may change it freely.
function builtInStrings() {
    return _builtIn.slice()
}

function builtInString(index) {
    return _builtIn[index]
}

// Entry of a UI string table; an entry the table lacks, or holds as empty text, shows the built-in
// text.
function uiString(table, entry) {
    var s = table ? table[entry] : undefined
    return s !== undefined && s !== null && String(s) !== "" ? String(s) : builtInString(entry)
}

// A language file reads a missing entry as empty text and may list fewer entries than the UI uses;
// such entries fall back to the built-in text. Entries beyond the built-in table are kept.
function completeStrings(loaded) {
    var result = builtInStrings()
    if (!loaded)
        return result
    var n = loaded.length === undefined ? 0 : loaded.length
    for (var k = 0; k < n; ++k) {
        var s = loaded[k]
        if (s === undefined || s === null)
            continue
        s = String(s)
        if (s.length > 0)
            result[k] = s
    }
    return result
}

// The maker's web address opened by the logo.
var makerUrl = "https://www.example.com/q5"
