// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "effectchoice.h"
#include "hidapi_seam.h"

#include <QString>
#include <QStringList>

class DataPaths;
class QTextStream;

// One action of the command line that runs without a window.
struct CommandAction {
    enum class Kind { None, Status, SetProfile, ExportProfile, ImportProfile, ApplyEffect, Doctor };
    Kind kind = Kind::None;
    bool json = false; // --status --json
    bool quiet = false; // --quiet: no line on success (the status report is still printed)
    int profile = 0; // 1-based, as the profile buttons P01 ...
    QString file; // absolute
    EffectChoice effect;
};

// Exit codes of the command-line actions.
namespace exitcode {
constexpr int done = 0;
constexpr int failed = 1; // the keyboard did not take it, or a file could not be written
constexpr int usage = 2; // a bad value: nothing sent, nothing written
} // namespace exitcode

// Runs the action against the keyboard behind api and the profile files of paths; writes results to
// out (one "q5config: ..." line for a done action unless quiet) and reasons to err. Returns the exit code.
// givenInterfaces: the keyboard's command and notification nodes when they were named (--hid-device), else
// empty.
int runCommandAction(const CommandAction &action, const HidApi &api, const DataPaths &paths, QTextStream &out,
    QTextStream &err, const QStringList &givenInterfaces = {});
