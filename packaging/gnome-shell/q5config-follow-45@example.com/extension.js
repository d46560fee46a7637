// SPDX-License-Identifier: GPL-3.0-or-later
// GNOME Shell tells no other program which window has the focus, so this extension tells q5config
// each time it changes; the keyboard then switches to the profile of that application. GNOME 45
// and later load extensions as modules only; q5config-follow@example.com is the one for 43 and 44.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

function reportFocus() {
    const window = global.display.focus_window;
    // Under Wayland the WM class is the app id.
    const appId = window ? window.get_wm_class() || '' : '';
    // Not started on demand, and nothing waits for the answer: q5config may not be running.
    Gio.DBus.session.call('com.example.Q5Config', '/com/example/Q5Config', 'com.example.Q5Config',
        'ReportFocus', new GLib.Variant('(s)', [appId]), null, Gio.DBusCallFlags.NO_AUTO_START, -1, null,
        null);
}

export default class FollowExtension extends Extension {
    enable() {
        this._focusHandler = global.display.connect('notify::focus-window', reportFocus);
        reportFocus();
    }

    disable() {
        if (this._focusHandler)
            global.display.disconnect(this._focusHandler);
        this._focusHandler = 0;
    }
}
