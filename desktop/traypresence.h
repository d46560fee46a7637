// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the desktop's tray (StatusNotifierItem, or the X11 tray): the profile shown in
// its tooltip and icon, and a menu to switch profiles, follow the focus, open the window or quit.
// Without a tray host nothing shows and everything works as without it.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class DesktopNotifier;
class QAction;
class QActionGroup;
class QMenu;
class QSystemTrayIcon;
class myQQuickView;

class TrayPresence : public QObject {
    Q_OBJECT
public:
    // notifier: switched on and off from the tray's menu.
    TrayPresence(myQQuickView &view, std::function<void()> raise, DesktopNotifier &notifier,
        QObject *parent = nullptr);
    ~TrayPresence() override;

    // Whether closing the window leaves the program running in the tray: the user's choice (off by
    // default), with a tray there to come back from, and not while QUIT ends the program.
    bool keepsRunningWhenClosed() const;

public Q_SLOTS:
    // The profile shown (1-based) changed.
    void showProfile(int profile);

private:
    void appear();
    void buildMenu();
    void invokeRoot(const char *function, int argument = -1);
    QObject *follower() const;

    myQQuickView &m_view;
    std::function<void()> m_raise;
    DesktopNotifier &m_notifier;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon *m_icon = nullptr;
    QActionGroup *m_profiles = nullptr;
    QAction *m_follow = nullptr;
    bool m_quitting = false;
};
