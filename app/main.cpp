// SPDX-License-Identifier: GPL-3.0-or-later
#include "bracketfont.h"
#include "commandline.h"
#include "followapps.h"
#include "hidtrace.h"
#include "instancelock.h"
#include "myqquickview.h"
#include "pathdevicechanges.h"
#include "renderer.h"
#include "startup.h"
#include "systemdevicechanges.h"
#include "virtualkeyboard.h"
#include "widget.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// Threads that allocate at start (the picture decoder, the HID transfers) would each get a heap of
// their own, and what they free there stays resident; one heap for every thread reuses it instead.
void shareOneHeap()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

// The HID calls of the keyboard chosen on the command line; virtualKeyboard is made when asked for.
HidApi chosenHidApi(const CommandLine &cmd, std::unique_ptr<VirtualKeyboard> &virtualKeyboard)
{
    HidApi api = systemHidApi();
    if (cmd.virtualKeyboard) {
        virtualKeyboard = std::make_unique<VirtualKeyboard>(cmd.stateFile);
        api = virtualKeyboard->hidApi();
    }
    if (!cmd.traceFile.isEmpty())
        api = tracingHidApi(api, cmd.traceFile);
    return api;
}

// An action without a window: no display is needed. It does not take the instance lock, so a
// script or a hotkey works while the window is open.
int runWithoutWindow(int argc, char *argv[], const CommandLine &cmd)
{
    QCoreApplication app(argc, argv);
    const DataPaths paths = prepareDataFiles(
        QCoreApplication::applicationDirPath(), cmd.action.kind != CommandAction::Kind::Status);
    if (paths.userRoot().isEmpty())
        return 1;
    std::unique_ptr<VirtualKeyboard> virtualKeyboard;
    const HidApi api = chosenHidApi(cmd, virtualKeyboard);
    if (virtualKeyboard && cmd.followApps)
        virtualKeyboard->handleUnixSignals();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList given = cmd.hidCommandPath.isEmpty()
        ? QStringList()
        : QStringList { cmd.hidCommandPath, cmd.hidNotificationPath };
    const int rc = cmd.followApps ? runFollowApps(api, paths, given)
                                  : runCommandAction(cmd.action, api, paths, out, err, given);
    if (virtualKeyboard)
        virtualKeyboard->saveState();
    return rc;
}
} // namespace

int main(int argc, char *argv[])
{
    shareOneHeap();
    // Parsed before the application exists, so --help and errors need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    CommandLine cmd = parseCommandLine(arguments);
    if (!cmd.exitNow)
        resolveCommandLineFiles(cmd, QDir::currentPath());
    if (cmd.exitNow) {
        std::fputs(qPrintable(cmd.message), cmd.exitCode ? stderr : stdout);
        return cmd.exitCode;
    }
    if (cmd.action.kind != CommandAction::Kind::None || cmd.followApps)
        return runWithoutWindow(argc, argv, cmd);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("q5config"));
    QApplication::setApplicationVersion(QStringLiteral(Q5_VERSION));
    chooseQuickRenderer();

    const DataPaths paths = prepareDataFiles(QApplication::applicationDirPath());
    if (paths.userRoot().isEmpty())
        return 1;
    // Before anything reads or writes the settings tree.
    InstanceLock instance(paths.userRoot());
    if (!instance.acquire()) {
        const bool raised = instance.askHolderToRaise();
        std::fputs(qPrintable(instance.message()), stderr);
        if (raised)
            std::fputs("q5config: its window has been raised\n", stderr);
        return 1;
    }

    std::unique_ptr<VirtualKeyboard> virtualKeyboard;
    const HidApi api = chosenHidApi(cmd, virtualKeyboard);
    DeviceChangeSource *changes = nullptr;
    if (virtualKeyboard) {
        changes = virtualKeyboard->changeSource();
        virtualKeyboard->handleUnixSignals();
    } else if (!cmd.hidCommandPath.isEmpty()) {
        QStringList nodes = { cmd.hidCommandPath };
        if (!cmd.hidNotificationPath.isEmpty())
            nodes.append(cmd.hidNotificationPath);
        changes = createPathDeviceChangeSource(nodes, &app);
    } else {
        changes = createSystemDeviceChangeSource(&app);
    }

    auto widget = std::make_unique<Widget>(api, changes, paths);
    // The first frame lays out no text, so the fonts are set up behind it, before anything that
    // shows text is made.
    QObject::connect(widget->view(), &myQQuickView::firstFrameShown, [] { installBracketFont(); });
    if (!cmd.hidCommandPath.isEmpty())
        widget->deviceLink().setGivenInterfaces(cmd.hidCommandPath, cmd.hidNotificationPath);
    startUp(*widget);

    const int rc = QApplication::exec();

    shutDown();
    widget.reset();
    if (virtualKeyboard)
        virtualKeyboard->saveState();
    return rc;
}
