// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class DataPaths;
class FollowController;
class myQQuickView;
class QWidget;

// The window controller the UI uses to move, close and block the host window ("ui_Ctl").
class Ui_Controler : public QObject {
    Q_OBJECT
public:
    // Sets up the host window and creates the view inside it, publishing the view, this
    // controller, the focus follower and the permission doctor (may be null) to the UI documents.
    Ui_Controler(QWidget *hostWindow, const DataPaths &paths, QObject *doctor = nullptr);

    myQQuickView *view() const { return m_view; }
    FollowController *follow() const { return m_follow; }
    // Scales the UI down when the screen's available area is smaller than the layout, and keeps
    // the window wholly on that screen.
    void fitToScreen();
    // A close from outside the UI (the window manager): the UI asks about unapplied changes as its
    // close button does. False when there is no UI to ask, so the window closes at once.
    bool askToClose();
    // The UI has agreed to close (answered, or nothing was unapplied).
    bool isClosing() const { return m_closing; }
    // The window was kept (hidden in the tray) instead of closed: the UI is made whole again for the
    // next time it shows.
    void stayOpen();

public Q_SLOTS:
    void onMinimize();
    void onXChanged(int x);
    void onYChanged(int y);
    void setBusy(int busyTime = 0);

private:
    // Under Wayland: the compositor moves the window; false where move() does.
    bool startSystemMove();

    QWidget *m_hostWindow = nullptr;
    myQQuickView *m_view = nullptr;
    FollowController *m_follow = nullptr;
    bool m_closing = false;
};
