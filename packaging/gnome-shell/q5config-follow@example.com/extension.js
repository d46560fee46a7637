// SPDX-License-Identifier: GPL-3.0-or-later
// GNOME Shell tells no other program which window has the focus, so this extension tells q5config
// each time it changes; the keyboard then switches to the profile of that application.
/* exported init enable disable */
const { Gio, GLib } = imports.gi;

let focusHandler = 0;

function reportFocus() {
    const window = global.display.focus_window;
    // Under Wayland the WM class is the app id.
    const appId = window ? window.get_wm_class() || '' : '';
    // Not started on demand, and nothing waits for the answer: q5config may not be running.
    Gio.DBus.session.call('com.example.Q5Config', '/com/example/Q5Config', 'com.example.Q5Config',
        'ReportFocus', new GLib.Variant('(s)', [appId]), null, Gio.DBusCallFlags.NO_AUTO_START, -1, null,
        null);
}

function init() {
}

function enable() {
    focusHandler = global.display.connect('notify::focus-window', reportFocus);
    reportFocus();
}

function disable() {
    if (focusHandler)
        global.display.disconnect(focusHandler);
    focusHandler = 0;
}
