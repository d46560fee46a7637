// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QObject;

// The script KDE Plasma's KWin runs and the extension GNOME Shell runs to tell the program the
// focused application: where they are installed and how the user turns them on.
namespace DesktopScript {

inline constexpr const char *kwinScriptName = "q5config-follow";
// GNOME Shell 45 and later load only module-style extensions, 43 and 44 only the older kind: one
// extension of each kind, and the shell runs only the one whose versions list its own.
inline constexpr const char *gnomeExtensionUuid = "q5config-follow@example.com";
inline constexpr const char *gnomeModuleExtensionUuid = "q5config-follow-45@example.com";
inline constexpr int gnomeFirstModuleShell = 45;

// The installed KWin script's main file; empty when it is not installed.
QString kwinScriptFile();
// Loads and starts the KWin script in the running KWin over the session bus, without waiting for
// KWin; done runs later (in context's thread, never once context is gone) with an empty error on
// success, else the reason.
void loadKWinScript(QObject *context, const std::function<void(const QString &error)> &done);
// Asks the running GNOME Shell for its major version, without waiting; done runs later (as above)
// with 0 when it does not answer.
void queryGnomeShellVersion(QObject *context, const std::function<void(int major)> &done);
// The extension for that version (0: not known, taken as a recent one).
QString gnomeExtensionFor(int shellMajor);
// The command that turns it on.
QString gnomeEnableCommand(int shellMajor);

} // namespace DesktopScript
