// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The XDG autostart entry that starts the headless follower (--follow-apps) at login:
// $XDG_CONFIG_HOME/autostart/q5config-follow.desktop, made from the packaged template with this
// program's own path, so it works from a build tree as well as an installed one. Its TryExec names
// the same path, so once the program is removed the session skips the entry instead of failing.
class AutostartEntry {
public:
    static QString path();
    static bool isInstalled();
    static bool install(const QString &executable);
    static bool remove();
    // The Exec line for an executable, quoted as the desktop entry format asks.
    static QString execLine(const QString &executable);
    static QString tryExecLine(const QString &executable);
};
