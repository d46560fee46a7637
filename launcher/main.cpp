// SPDX-License-Identifier: GPL-3.0-or-later
// q5config itself: the actions of the command line run here on QtCore alone; a window start is handed
// to the window's executable, so neither pays for what only the other uses.
#include "oneshot.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

int main(int argc, char *argv[])
{
    shareOneHeap();
    const CommandLine cmd = readCommandLine(argc, argv);
    if (cmd.exitNow)
        return finishCommandLine(cmd);
    const QString programDir = executableDir();
    // With KEEP RUNNING IN THE TRAY chosen, the login start follows from the tray: one process, the
    // window's, does it all.
    const bool inTray = startsInTray(cmd, programDir);
    if (wantsNoWindow(cmd) && !inTray)
        return runWithoutWindow(argc, argv, cmd, programDir);

    // The same process goes on as the window, with the arguments as given (--follow-apps becomes
    // --in-tray for a start in the tray).
    std::vector<char *> arguments(argv, argv + argc);
    static char trayArgument[] = "--in-tray";
    if (inTray) {
        for (char *&a : arguments) {
            if (std::strcmp(a, "--follow-apps") == 0)
                a = trayArgument;
        }
    }
    arguments.push_back(nullptr);
    const QByteArray window = QFile::encodeName(windowExecutable(programDir));
    ::execv(window.constData(), arguments.data());
    std::fprintf(
        stderr, "q5config: the window cannot be started: %s: %s\n", window.constData(), std::strerror(errno));
    return 1;
}
