// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

struct CommandLine {
    bool virtualKeyboard = false;
    QString stateFile; // of the virtual keyboard; empty keeps its memory only for the run
    QString traceFile; // --hid-trace
    bool exitNow = false;
    int exitCode = 0;
    QString message; // printed before exiting (help, version or the error)
};

// Parses q5config [--virtual-keyboard[=STATEFILE]] [--hid-trace=FILE] [--help] [--version].
CommandLine parseCommandLine(const QStringList &arguments);
