// SPDX-License-Identifier: GPL-3.0-or-later
// q5config itself: the actions of the command line run here on QtCore alone; a window start is handed
// to the window's executable, so neither pays for what only the other uses.
#include "oneshot.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char *argv[])
{
    shareOneHeap();
    const CommandLine cmd = readCommandLine(argc, argv);
    if (cmd.exitNow)
        return finishCommandLine(cmd);
    const QString programDir = executableDir();
    if (wantsNoWindow(cmd))
        return runWithoutWindow(argc, argv, cmd, programDir);

    // The same process goes on as the window, with the arguments as given.
    const QByteArray window = QFile::encodeName(windowExecutable(programDir));
    ::execv(window.constData(), argv);
    std::fprintf(
        stderr, "q5config: the window cannot be started: %s: %s\n", window.constData(), std::strerror(errno));
    return 1;
}
