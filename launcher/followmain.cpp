// SPDX-License-Identifier: GPL-3.0-or-later
// q5config-follow: the headless follower, which q5config execs for --follow-apps; it lives with the
// window's executable.
#include "oneshot.h"

int main(int argc, char *argv[])
{
    shareOneHeap();
    const CommandLine cmd = readCommandLine(argc, argv);
    if (cmd.exitNow)
        return finishCommandLine(cmd);
    return runWithoutWindow(argc, argv, cmd, programDirFromWindow(executableDir()));
}
