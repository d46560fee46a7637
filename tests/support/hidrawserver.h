// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The hidraw server (q5hidrawd) run for one test: the virtual keyboard as two hidraw nodes in a
// directory of its own. The server is stopped and its directory unmounted when this object goes,
// whatever happened to the server meanwhile.
class HidrawServer {
public:
    // serverProgram: the q5hidrawd to run; empty for the build's.
    explicit HidrawServer(const QString &serverProgram = QString());
    ~HidrawServer();
    HidrawServer(const HidrawServer &) = delete;
    HidrawServer &operator=(const HidrawServer &) = delete;

    // Starts the server with extra arguments (--state=..., --mode=...) and waits until it serves.
    // False with skipReason() when this machine cannot serve FUSE files (a test skips then), or
    // with errorString() when the server failed.
    bool start(const QStringList &arguments = {});
    QString skipReason() const { return m_skipReason; }
    QString errorString() const { return m_error; }

    QString directory() const { return m_mountPoint; }
    QString commandNode() const;
    QString notificationNode() const;
    // --hid-device=<command>,<notification>
    QString hidDeviceArgument() const;

    // A line for the server's control file ("fail-feature on", "plug off", ...).
    bool control(const QByteArray &line);
    bool signal(int signalNumber);
    bool isRunning() const;
    QByteArray serverStderr();

    // SIGTERM, then SIGKILL after a deadline; the directory is unmounted in any case. True when the
    // server had run and ended cleanly on the SIGTERM (exit code 0: no crash, no sanitizer report).
    bool stop();

private:
    void unmount();

    QString m_program;
    QTemporaryDir m_dir;
    QString m_mountPoint;
    QProcess m_process;
    QString m_skipReason;
    QString m_error;
    QByteArray m_stderr;
    bool m_started = false;
};

// Starts the server in a test function: skips the test where FUSE cannot serve, fails it when the
// server does not start. Extra arguments as for start().
#define Q5_START_HIDRAW_SERVER(server, ...)                                                                  \
    do {                                                                                                     \
        if (!(server).start(__VA_ARGS__)) {                                                                  \
            if (!(server).skipReason().isEmpty())                                                            \
                QSKIP(qPrintable((server).skipReason()));                                                    \
            QFAIL(qPrintable((server).errorString()));                                                       \
        }                                                                                                    \
    } while (false)
