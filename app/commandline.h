// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commandactions.h"

#include <QString>
#include <QStringList>

struct CommandLine {
    bool virtualKeyboard = false;
    QString stateFile; // of the virtual keyboard; empty keeps its memory only for the run
    QString traceFile; // --hid-trace
    CommandAction action; // an action that runs without a window, then exits
    QString hidCommandPath; // --hid-device: the keyboard's interfaces, used without enumerating
    QString hidNotificationPath; // empty when only the command interface was given
    bool followApps = false; // --follow-apps: no window, profiles follow the focused application
    bool inTray = false; // --in-tray: the window starts hidden, in the tray (a login start)
    bool exitNow = false;
    int exitCode = 0;
    QString message; // printed before exiting (help, version or the error)
};

// Parses q5config [--virtual-keyboard[=STATEFILE] | --hid-device=COMMANDPATH[,NOTIFICATIONPATH]]
// [--hid-trace=FILE] [--help] [--version] [--quiet] and at most
// one action: --status [--json], --set-profile=N, --export-profile=N:FILE, --import-profile=N:FILE,
// --apply-effect=NAME[,...], --follow-apps. FILEs are taken as typed.
CommandLine parseCommandLine(const QStringList &arguments);

// Makes the state, trace and action file names and the --hid-device paths absolute against the directory the
// user started from, and refuses names that exist as anything but a regular file (a pipe or a device would
// hang start-up or be replaced), or a state file too large to be one. A refusal sets exitNow, exitCode 2 and
// the message.
void resolveCommandLineFiles(CommandLine &cmd, const QString &startDirectory);
