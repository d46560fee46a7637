// SPDX-License-Identifier: GPL-3.0-or-later
#include "followapps.h"

#include "busservice.h"
#include "clilog.h"
#include "commandactions.h"
#include "datapaths.h"
#include "directactions.h"
#include "focuswatcher.h"
#include "followcontroller.h"
#include "hardwaredefinition.h"
#include "keyboardsession.h"
#include "profilefollower.h"

#include "processlock.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>

namespace {
// Switches the keyboard unless it is on that profile already.
void switchKeyboard(KeyboardSession &session, const DataPaths &paths, int profile, const QString &windowClass)
{
    // A window that follows the focus holds this lock, so the switch it shows is its own.
    ProcessLock windowFollows(FollowController::windowLockPath(paths));
    if (windowFollows.tryLock() == ProcessLock::Result::HeldByOther) {
        qCInfo(cliLog).noquote() << "follow:" << windowClass << "-> profile" << profile + 1
                                 << "left to the open window";
        return;
    }
    // The turn is held for one switch only, so one-shot actions on the keyboard go on meanwhile.
    struct Turn {
        KeyboardSession &session;
        ~Turn() { session.endTurn(); }
    } turn { session };
    // A device check only when the keyboard is missing or stopped answering (unplugged meanwhile).
    const bool answers = session.presence() == KeyboardSession::Presence::Found && session.takeTurn()
        && session.readCurrentProfile();
    if (!answers && session.connectKeyboard() != KeyboardSession::Presence::Found) {
        qCWarning(cliLog).noquote() << "follow:" << windowClass << "-> profile" << profile + 1
                                    << "failed:" << session.presenceText();
        return;
    }
    if (session.currentProfile() == profile)
        return;
    QString error;
    if (session.switchProfile(profile, &error))
        qCInfo(cliLog).noquote() << "follow:" << windowClass << "-> profile" << profile + 1;
    else
        qCWarning(cliLog).noquote() << "follow:" << windowClass << "-> profile" << profile + 1
                                    << "failed:" << error;
}
} // namespace

int runFollowApps(const HidApi &api, const DataPaths &paths, const QStringList &givenInterfaces)
{
    QString unavailable;
    const std::unique_ptr<FocusWatcher> watcher = FocusWatcher::create(&unavailable);
    if (!watcher) {
        // The action's answer to its user, as the other actions give theirs: no category prefix.
        qWarning().noquote() << "q5config:" << unavailable;
        return exitcode::failed;
    }
    KeyboardSession session(api, paths);
    if (!givenInterfaces.isEmpty())
        session.setGivenInterfaces(givenInterfaces.value(0), givenInterfaces.value(1));
    session.connectKeyboard();
    session.endTurn();
    ProfileFollower follower(
        AppRules::path(paths), HardwareDefinition::maxProfile(paths.hardwareDefinition()));
    QObject::connect(
        &follower, &ProfileFollower::switchTo, &session, [&](int profile, const QString &windowClass) {
            switchKeyboard(session, paths, profile, FocusWatcher::logText(windowClass));
        });
    QObject::connect(
        watcher.get(), &FocusWatcher::activeWindowChanged, &follower, &ProfileFollower::onActiveWindow);
    // At logout the display goes, and the follower with it.
    QObject::connect(watcher.get(), &FocusWatcher::displayLost, watcher.get(), [] {
        qCInfo(cliLog).noquote() << "follow: the display is gone; stopping";
        QCoreApplication::quit();
    });
    // Scripts and one-shot actions reach the keyboard through this process while no window runs.
    DirectActions actions(api, paths, givenInterfaces);
    BusService service;
    service.setActions(&actions);
    service.claim(BusService::Role::Follower);
    qCInfo(cliLog).noquote() << "follow: watching the focused application through" << watcher->name()
                             << "with" << follower.rules().rules().size() << "rules in"
                             << follower.rules().file();
    // Announces the window focused now, which counts as a change. Stopped by a signal (SIGTERM at
    // logout); every switch is on disk by then.
    if (!watcher->start()) {
        qWarning().noquote() << "q5config:" << watcher->errorString();
        return exitcode::failed;
    }
    return QCoreApplication::exec() == 0 ? exitcode::done : exitcode::failed;
}
