// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datapaths.h"
#include "profilefollower.h"

#include <QObject>
#include <QVariantList>

#include <memory>

class ProcessLock;

class FocusWatcher;

// What the rules panel works with (published to the UI documents as "ui_Follow"): the rules, the
// windows open now, the autostart entry, and the focus changes the window turns into profile
// button clicks. While it watches, it holds the lock that tells a headless follower to leave the
// switching to the window.
class FollowController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool available READ isAvailable NOTIFY changed)
    Q_PROPERTY(bool waylandSession READ isWaylandSession CONSTANT)
    // Which back end follows the focus ("SWAY", "KDE PLASMA", "GNOME", "X11"); empty when none does.
    Q_PROPERTY(QString backend READ backend NOTIFY changed)
    // The back end hears from the desktop's script or extension, which has told nothing yet: the
    // user has a step to do (loadDesktopScript on KDE Plasma, setupCommand on GNOME).
    Q_PROPERTY(bool waitingForDesktop READ isWaitingForDesktop NOTIFY changed)
    Q_PROPERTY(QString setupCommand READ setupCommand NOTIFY changed)
    Q_PROPERTY(int maxProfile READ maxProfile CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(bool autostart READ isAutostart WRITE setAutostart NOTIFY changed)
    Q_PROPERTY(int defaultProfile READ defaultProfile WRITE setDefaultProfile NOTIFY changed)
    Q_PROPERTY(QVariantList rules READ rules NOTIFY changed)
public:
    static QString windowLockPath(const DataPaths &paths);

    // executable: the program's path, for the autostart entry. watch false leaves the display
    // alone (tests of the rules editing).
    FollowController(const DataPaths &paths, int maxProfile, const QString &executable, bool watch = true,
        QObject *parent = nullptr);
    ~FollowController() override;
    // Starts following the focus (with watch true; once): the back end, its display connection
    // and the lock come up here, so the window can put up its first frame before them. Until then
    // nothing is available.
    void startWatching();

    bool isAvailable() const { return m_available; }
    bool isWaylandSession() const;
    QString backend() const;
    bool isWaitingForDesktop() const;
    QString setupCommand() const;
    int maxProfile() const { return m_follower.rules().maxProfile(); }
    bool isEnabled() const { return m_follower.rules().isEnabled(); }
    void setEnabled(bool enabled);
    bool isAutostart() const;
    void setAutostart(bool on);
    int defaultProfile() const { return m_follower.rules().defaultProfile(); }
    void setDefaultProfile(int profile);
    // [{ windowClass, profile }], profile 0-based.
    QVariantList rules() const;

    // [{ instance, windowClass, title }] of the windows open now, without this program's own.
    Q_INVOKABLE QVariantList openWindows();
    // False (nothing stored) for an empty class or a profile outside 0 ... maxProfile - 1.
    Q_INVOKABLE bool addRule(const QString &windowClass, int profile);
    Q_INVOKABLE bool removeRule(int index);
    // Loads the KWin script into the running KWin; the first focus it tells ends the waiting.
    Q_INVOKABLE void loadDesktopScript();

Q_SIGNALS:
    void changed();
    // The focused application wants profile k: the UI runs a profile button click for it.
    void switchRequested(int profile);

private:
    void store();

    DataPaths m_paths;
    mutable ProfileFollower m_follower;
    QString m_executable;
    bool m_watch;
    bool m_watchStarted = false;
    std::unique_ptr<FocusWatcher> m_watcher;
    std::unique_ptr<ProcessLock> m_lock;
    bool m_available = false;
    bool m_heardFromDesktop = false;
    int m_gnomeShell = 0; // major version, once the shell has told it
};
