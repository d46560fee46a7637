// SPDX-License-Identifier: GPL-3.0-or-later
// Names of the UI string table's entries the documents show, so a label says which text it is.
// The numbers are the entries' keys in the language files and never change; the built-in texts
// are in LookDefaults.js.
.pragma library

var FONT_FAMILY = 0
var OPTIONS = 1 // the placeholder of an empty drop-down

// Global settings page
var SKIN = 26
var SOUND = 27
var ANIMATED = 28
var LANGUAGE = 29
var BACKGROUND = 30
var TEXT = 33
var TEXT_SIZE = 34
var COLOR = 35
var TEXT_BRIGHTNESS = 36
var SIZE_NORMAL = 37
var SIZE_LARGER = 38

// Macro page
var MACRO = 44
var ACTION = 45

// Function menu rows
var MENU_KEY = 74
var MENU_MACRO = 75
var MENU_COLOR = 76

var RESET = 77
var CANCEL = 78
var GAMING_MODE = 79
var DELETE = 80
var CUT = 81
var PASTE = 82
var COPY = 83
var LOAD = 84
var SAVE = 85
var SENSOR = 86
var APPLY = 107

// Questions
var ASK_RESET_ALL = 125
var ASK_RESET_PROFILE = 126
var ASK_UNAPPLIED = 127
var DISCARD = 128
var STAY = 129

// Keyboard use, captions and hints
var SETTINGS = 135
var CLOSE = 136
var PRESS_ANY = 137
var KEY = 138
var DELAY = 139
var MILLISECONDS = 140
var KEYS = 141
var HINT_GAMING_MODE = 144
var HINT_PAINT_KEYS = 145
var HINT_ASSIGN_KEY = 146

// About box
var ABOUT = 165
var VERSION = 166
var LICENCE = 167
var HOME_PAGE = 168
var DATA_FOLDER = 169
var COPY_STATUS = 170
var STATUS_COPIED = 171
var HINT_WAYLAND_RECORDING = 174

// Profiles that follow the focused application
var APPS = 175
var APPS_TITLE = 176
var FOLLOW_FOCUS = 177
var START_AT_LOGIN = 178
var DEFAULT_PROFILE = 179
var WINDOW_CLASS = 180
var RULES = 181
var OPEN_WINDOWS = 182
var ADD = 183
var REMOVE = 184
var REFRESH = 185
var WAYLAND_NO_FOCUS = 186
var NO_RULES = 189
var NEEDS_X11 = 190
var PROFILE = 191
var FOLLOWING = 192
var NOT_FOLLOWING_KWIN = 193
var NOT_FOLLOWING_RUN = 194
var HINT_CHOOSE_PAGE = 195

// Keyboard access
var KEYBOARD_ACCESS = 206
var FINDING = 207
var FIX = 208
var INSTALL_RULE = 209
var CHECK_AGAIN = 210
var RUN = 211
