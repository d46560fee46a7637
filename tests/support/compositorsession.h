// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// What the tests' Wayland sessions (sway, KWin, GNOME Shell) share: a temporary home with the
// program's own copy and a runtime folder, the compositor's display, and how Qt clients join it.
class CompositorSession {
public:
    // False when the session cannot be had here; errorString() says why.
    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }

    // The program's own copy (q5config and modules/).
    QString programDir() const { return m_programDir; }
    QString modulesPath(const QString &relative) const;
    // A folder the session's programs may write in (state files).
    QString scratchPath(const QString &name) const;

    // Asks the process to end, and kills it once graceMs have passed.
    static void endProcess(QProcess &process, int graceMs);

protected:
    CompositorSession() = default;
    ~CompositorSession() = default;
    // For a Qt client of the compositor: the session's home and runtime folder, software rendering,
    // and the program's UI log lines, which the tests wait for.
    QProcessEnvironment clientEnvironment() const;

    QTemporaryDir m_dir;
    QString m_programDir;
    QString m_runtimeDir;
    QString m_waylandDisplay;
    bool m_valid = false;
    QString m_error;
};

// Skips the test function where the session cannot be had.
#define Q5_REQUIRE_WAYLAND_SESSION(session)                                                                  \
    do {                                                                                                     \
        if (!(session).isValid())                                                                            \
            QSKIP(qPrintable((session).errorString()));                                                      \
    } while (false)
