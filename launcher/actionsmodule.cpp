// SPDX-License-Identifier: GPL-3.0-or-later
// libq5actions.so, which q5config loads for any command line but a plain window start: the actions
// run here on QtCore alone; a window start is handed to the window's executable and the follower to
// its own, so none pays for what only another uses.
#include "oneshot.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {
// The same process goes on as the other executable, with the arguments as given.
int continueAs(const QString &executable, std::vector<char *> arguments, const char *what)
{
    arguments.push_back(nullptr);
    const QByteArray path = QFile::encodeName(executable);
    ::execv(path.constData(), arguments.data());
    std::fprintf(
        stderr, "q5config: the %s cannot be started: %s: %s\n", what, path.constData(), std::strerror(errno));
    return 1;
}
} // namespace

extern "C" Q_DECL_EXPORT int q5RunCommandLine(int argc, char *argv[])
{
    shareOneHeap();
    const CommandLine cmd = readCommandLine(argc, argv);
    if (cmd.exitNow)
        return finishCommandLine(cmd);
    const QString programDir = executableDir();
    std::vector<char *> arguments(argv, argv + argc);
    if (cmd.followApps) {
        // With KEEP RUNNING IN THE TRAY chosen, the login start follows from the tray: one process,
        // the window's, does it all (--follow-apps becomes --in-tray).
        if (!startsInTray(cmd, programDir))
            return continueAs(followerExecutable(programDir), arguments, "follower");
        static char trayArgument[] = "--in-tray";
        for (char *&a : arguments) {
            if (std::strcmp(a, "--follow-apps") == 0)
                a = trayArgument;
        }
    } else if (wantsNoWindow(cmd)) {
        return runAction(argc, argv, cmd, programDir);
    }
    return continueAs(windowExecutable(programDir), arguments, "window");
}
