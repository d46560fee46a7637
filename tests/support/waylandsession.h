// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A headless sway of the test's own (no GPU, no input devices, no XWayland), run as the unprivileged
// user of OtherUser because sway refuses root, with a private copy of the program that user owns.
// Clients started through it run as that user too, in its Wayland session.
class WaylandSession {
public:
    WaylandSession();
    ~WaylandSession();

    // False when it cannot run here (not root, sway missing, the compositor did not start).
    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }

    // The program's own copy (q5config and modules/), owned by the session's user.
    QString programDir() const { return m_programDir; }
    QString modulesPath(const QString &relative) const;
    // A folder the session's user may write in (state files).
    QString scratchPath(const QString &name) const;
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
    QTemporaryDir m_dir;
    QString m_programDir;
    QString m_runtimeDir;
    QString m_waylandDisplay;
    QString m_swaySocket;
    std::unique_ptr<QProcess> m_sway;
    std::unique_ptr<QProcess> m_input;
    bool m_valid = false;
    QString m_error;
};

// Skips the test function where the session cannot be had.
#define Q5_REQUIRE_WAYLAND_SESSION(session)                                                                  \
    do {                                                                                                     \
        if (!(session).isValid())                                                                            \
            QSKIP(qPrintable((session).errorString()));                                                      \
    } while (false)
