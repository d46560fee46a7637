// SPDX-License-Identifier: GPL-3.0-or-later
// The window: started by q5config (or directly); the actions of the command line also work here.
#include "bracketfont.h"
#include "busclient.h"
#include "busservice.h"
#include "commandline.h"
#include "desktopnotifier.h"
#include "doctorpanel.h"
#include "instancelock.h"
#include "myqquickview.h"
#include "oneshot.h"
#include "pathdevicechanges.h"
#include "renderer.h"
#include "startup.h"
#include "systemdevicechanges.h"
#include "traypresence.h"
#include "virtualkeyboard.h"
#include "widget.h"
#include "windowactions.h"

#include <QApplication>
#include <cstdio>
#include <future>
#include <memory>

int main(int argc, char *argv[])
{
    shareOneHeap();
    CommandLine cmd = readCommandLine(argc, argv);
    if (cmd.exitNow)
        return finishCommandLine(cmd);
    if (wantsNoWindow(cmd))
        return runWithoutWindow(argc, argv, cmd, programDirFromWindow(executableDir()));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("q5config"));
    QApplication::setApplicationVersion(QStringLiteral(Q5_VERSION));
    chooseQuickRenderer();
    // fontconfig's start (its configuration and caches) and the bracket font take milliseconds the
    // window needs for itself: they are done on a thread of their own while the window is made, and
    // waited for once the first frame is out, before anything that shows text is made (a text laid
    // out before the fonts changed would be laid out again). The first frame lays out no text.
    std::future<bool> fontsReady = std::async(std::launch::async, installBracketFont);

    const DataPaths paths = prepareDataFiles(programDirFromWindow(QApplication::applicationDirPath()));
    if (paths.userRoot().isEmpty())
        return 1;
    // Before anything reads or writes the settings tree. Where there is a session bus, its name
    // finds a window of this user on any tree; the lock keeps each tree to one program.
    BusService service;
    if (service.claim(BusService::Role::Window) == BusService::Claim::TakenByOther) {
        std::fprintf(stderr, "q5config: already running (process %lld)\n", BusClient::ownerPid());
        if (BusClient::activate())
            std::fputs("q5config: its window has been raised\n", stderr);
        return 1;
    }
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

    DoctorPanel doctor(api,
        cmd.hidCommandPath.isEmpty() ? QStringList()
                                     : QStringList { cmd.hidCommandPath, cmd.hidNotificationPath });
    auto widget = std::make_unique<Widget>(api, changes, paths, &doctor);
    QObject::connect(widget->view(), &myQQuickView::firstFrameDrawn, [&fontsReady] {
        if (fontsReady.valid())
            fontsReady.get();
    });
    // A later start finds this one once its first frame is out; hidden in the tray, it never would.
    if (cmd.inTray)
        instance.listen();
    else
        QObject::connect(widget->view(), &myQQuickView::firstFrameShown, &instance, &InstanceLock::listen);
    if (!cmd.hidCommandPath.isEmpty())
        widget->deviceLink().setGivenInterfaces(cmd.hidCommandPath, cmd.hidNotificationPath);
    const auto raise = [window = widget.get()] { WindowActions::raise(*window); };
    QObject::connect(&instance, &InstanceLock::raiseRequested, widget.get(), raise);
    WindowActions actions(*widget->view(), raise);
    actions.publishTo(service);
    service.setActions(&actions);
    DesktopNotifier notifier([view = widget->view()] { return view->apConfig(); });
    actions.notifyThrough(notifier);
    TrayPresence tray(*widget->view(), raise, notifier);
    widget->setKeepsRunning([&tray] { return tray.keepsRunningWhenClosed(); });
    QObject::connect(&actions, &WindowActions::profileChanged, &tray, &TrayPresence::showProfile);
    // Started at login in the tray: the window waits there until it is opened.
    startUp(*widget, !cmd.inTray);

    const int rc = QApplication::exec();

    shutDown();
    service.setActions(nullptr);
    widget.reset();
    if (virtualKeyboard)
        virtualKeyboard->saveState();
    return rc;
}
