// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QObject;

// The script KDE Plasma's KWin runs and the extension GNOME Shell runs to tell the program the
// focused application: where they are installed and how the user turns them on.
namespace DesktopScript {

inline constexpr const char *kwinScriptName = "q5config-follow";
inline constexpr const char *gnomeExtensionUuid = "q5config-follow@example.com";

// The installed KWin script's main file; empty when it is not installed.
QString kwinScriptFile();
// Loads and starts the KWin script in the running KWin over the session bus, without waiting for
// KWin; done runs later (in context's thread, never once context is gone) with an empty error on
// success, else the reason.
void loadKWinScript(QObject *context, const std::function<void(const QString &error)> &done);
// The command that turns the GNOME Shell extension on.
QString gnomeEnableCommand();

} // namespace DesktopScript
