// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "compositorsession.h"
#include "privatebus.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

// A headless KDE Plasma compositor (KWin) or GNOME Shell of the test's own, on a private session
// bus, with the shipped KWin script and GNOME Shell extension installed where the desktops and the
// program look for them, and a private copy of the program. Neither desktop tells ordinary clients
// where the focus is, so the session asks each one in its own way: a script run in KWin, GNOME
// Shell's window list (answered to the name of its screenshot portal) and Alt+Tab typed through
// mutter's remote desktop. It joins this process to its bus: one session per test program.
class DesktopSession : public CompositorSession {
public:
    enum class Desktop { Plasma, Gnome };

    explicit DesktopSession(Desktop desktop);
    ~DesktopSession();

    // Not valid when the desktop is not installed or did not start.

    // The desktop's Wayland session and bus, for clients and the program.
    QProcessEnvironment environment() const;
    bool start(QProcess &process, const QString &program, const QStringList &arguments) const;

    // Waits until a window with this app id is mapped.
    bool waitForAppId(const QString &appId, int timeoutMs = 30000);
    // Gives the window with this app id the focus; true once the desktop says it has it.
    bool focus(const QString &appId);
    // Runs a program with the desktop's environment and waits for it; true when it succeeded.
    bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr) const;
    // The compositor's log so far (its script output included).
    QByteArray log() const;

private:
    bool startPlasma(QProcessEnvironment env, const QString &executable);
    bool startGnome(QProcessEnvironment env, const QString &executable);
    bool waitForBusName(const QString &name);
    // Runs a KWin script once; its print() lines go to the log.
    bool runKWinScript(const QString &code);
    // The app ids of GNOME Shell's windows, the focused one first when one has the focus.
    QStringList gnomeWindows(bool *focused);
    bool gnomeKey(quint32 keysym, bool pressed);

    Desktop m_desktop;
    PrivateBus m_bus;
    std::unique_ptr<PrivateBus> m_systemBus;
    QString m_remoteSession;
    std::unique_ptr<QProcess> m_compositor;
    int m_scripts = 0;
};
