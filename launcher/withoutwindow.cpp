// SPDX-License-Identifier: GPL-3.0-or-later
// The actions without a window as the window's and the follower's executables run them: with the
// follower, which serves the session bus.
#include "followapps.h"
#include "oneshot.h"

#include <QCoreApplication>

int runWithoutWindow(int argc, char *argv[], const CommandLine &cmd, const QString &programDir)
{
    if (!cmd.followApps)
        return runAction(argc, argv, cmd, programDir);
    QCoreApplication app(argc, argv);
    return runOnKeyboard(cmd, programDir, true, runFollowApps);
}
