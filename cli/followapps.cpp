// SPDX-License-Identifier: GPL-3.0-or-later
#include "followapps.h"

#include "commandactions.h"
#include "datapaths.h"
#include "focuswatcher.h"
#include "hardwaredefinition.h"
#include "keyboardsession.h"
#include "profilefollower.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLockFile>
#include <QStringList>

namespace {
// Switches the keyboard, re-checking for it first when it was missing or has gone.
void switchKeyboard(KeyboardSession &session, const DataPaths &paths, int profile, const QString &windowClass)
{
    QLockFile windowFollows(followLockPath(paths));
    if (!windowFollows.tryLock(0)) {
        qInfo().noquote() << "follow:" << windowClass << "-> profile" << profile + 1
                          << "left to the open window";
        return;
    }
    if (session.presence() != KeyboardSession::Presence::Found || session.currentProfile() != profile)
        session.connectKeyboard();
    if (session.currentProfile() == profile && session.presence() == KeyboardSession::Presence::Found)
        return;
    QString error;
    if (session.switchProfile(profile, &error))
        qInfo().noquote() << "follow:" << windowClass << "-> profile" << profile + 1;
    else
        qWarning().noquote() << "follow:" << windowClass << "-> profile" << profile + 1 << "failed:" << error;
}
} // namespace

QString followLockPath(const DataPaths &paths)
{
    return paths.user(QStringLiteral("follow.lock"));
}

int runFollowApps(const HidApi &api, const DataPaths &paths, const QStringList &givenInterfaces)
{
    const QString unavailable = FocusWatcher::unavailableReason();
    if (!unavailable.isEmpty()) {
        qWarning().noquote() << "q5config:" << unavailable;
        return exitcode::failed;
    }
    KeyboardSession session(api, paths);
    if (!givenInterfaces.isEmpty())
        session.setGivenInterfaces(givenInterfaces.value(0), givenInterfaces.value(1));
    session.connectKeyboard();
    ProfileFollower follower(
        AppRules::path(paths), HardwareDefinition::maxProfile(paths.hardwareDefinition()));
    QObject::connect(
        &follower, &ProfileFollower::switchTo, &session, [&](int profile, const QString &windowClass) {
            switchKeyboard(session, paths, profile, windowClass);
        });
    FocusWatcher watcher;
    QObject::connect(
        &watcher, &FocusWatcher::activeWindowChanged, &follower, &ProfileFollower::onActiveWindow);
    qInfo().noquote() << "follow: watching the focused application;" << follower.rules().rules().size()
                      << "rules in" << follower.rules().file();
    // Announces the window focused now, which counts as a change. Stopped by a signal (SIGTERM at
    // logout); every switch is on disk by then.
    if (!watcher.start()) {
        qWarning().noquote() << "q5config:" << watcher.errorString();
        return exitcode::failed;
    }
    return QCoreApplication::exec() == 0 ? exitcode::done : exitcode::failed;
}
