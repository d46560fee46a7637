// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "compositorsession.h"

#include <QByteArray>
#include <QRect>
#include <QStringList>

#include <memory>

// A headless sway of the test's own (no GPU, no input devices, no XWayland), run as the unprivileged
// user of OtherUser because sway refuses root, with a private copy of the program that user owns.
// Clients started through it run as that user too, in its Wayland session.
class WaylandSession : public CompositorSession {
public:
    WaylandSession();
    ~WaylandSession();

    // Not valid when not root, sway is missing, or the compositor did not start. The program's
    // copy and the scratch folder are owned by the session's user.

    // The Wayland session of the compositor, for Qt clients, with the program's UI log lines.
    QProcessEnvironment environment() const;

    // Starts a program as the session's user; its output is kept in the process.
    bool start(QProcess &process, const QString &program, const QStringList &arguments) const;
    // Runs a program as the session's user (wtype) and waits for it; true when it succeeded.
    bool run(const QString &program, const QStringList &arguments) const;
    // Sends a command ("click X Y", "key CODE", "sync") to inputClient, a virtual pointer and
    // keyboard started on the first command, which stay; true once the compositor has handled it.
    // A client started before has to bind the new devices first: start the devices before it.
    bool input(const QString &inputClient, const QString &command);
    // swaymsg with these arguments; true when it succeeded.
    bool swaymsg(const QStringList &arguments, QByteArray *output = nullptr) const;
    // Where the compositor has the window with this app id (null when it has none).
    QRect windowRect(const QString &appId) const;
    // Waits until a window with this app id is mapped.
    bool waitForAppId(const QString &appId, int timeoutMs = 30000) const;
    // Waits until the output's picture (grim) stays unchanged for a moment.
    bool waitForStillScreen(int timeoutMs = 15000) const;
    // Ends the compositor, as a logout does.
    void stop();

private:
    QString m_swaySocket;
    std::unique_ptr<QProcess> m_sway;
    std::unique_ptr<QProcess> m_input;
};
