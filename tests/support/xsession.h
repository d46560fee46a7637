// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// An X server of the test's own (Xvfb) and the real program running on it from a private copy
// of the build's bin/ directory, so each test has its own modules/ tree. Input goes through
// xdotool (XTEST), which reaches the program like a user's keys and pointer.
class XSession {
public:
    explicit XSession(const QSize &screen = QSize(1280, 800));
    ~XSession();

    // False when Xvfb or xdotool is missing or the server did not start; errorString() says why.
    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }
    QString display() const { return m_display; }
    // Ends the X server, as a logout does; the program and the clients lose their display.
    void stopServer();
    // DISPLAY of this server, the xcb platform and the software Qt Quick renderer.
    QProcessEnvironment environment() const;

    // The private program directory (q5config and its modules/ copy), made on the first call.
    QString programDir();
    QString modulesPath(const QString &relative); // e.g. "setting/p1.bin"

    // Starts q5config with the arguments; its stdout and stderr are collected.
    bool startProgram(const QStringList &arguments = { QStringLiteral("--virtual-keyboard") },
        const QProcessEnvironment &extraEnvironment = QProcessEnvironment());
    // Starts another program on this server (an installed q5config, or one run as another user);
    // the waits and readers below apply to it as to q5config.
    bool startCommand(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &extraEnvironment = QProcessEnvironment());
    QProcess *program() const { return m_program.get(); }
    // Waits until the program's window is mapped; its X window id is then windowId(). The deadlines
    // of the waits are generous: under the sanitizers on a loaded machine a start takes many seconds.
    // When this, waitForStart or waitForExit gives up on a program still running, the test's output
    // tells where it is (process state, windows, threads' call stacks, its stderr so far); on one
    // that ended, its exit code and whether the X server still runs.
    bool waitForWindow(int timeoutMs = 60000);
    QString windowId() const { return m_window; }
    // Waits for the program to end; false on time-out (the program is then killed).
    bool waitForExit(int timeoutMs, int *exitCode = nullptr);
    QByteArray programStderr();
    QByteArray programStdout();

    // Turns the program's animations off (its option in apConfig.bin); call before startProgram.
    void switchAnimationsOff();
    // How often the program's stderr holds text so far, and waiting until it holds it more than
    // `seen` times. The program logs "q5.ui: page shown <page>" whenever a page has slid in.
    int logCount(const QByteArray &text);
    bool waitForLog(const QByteArray &text, int seen = 0, int timeoutMs = 30000);
    // The start animation has ended: the first page (or none) is shown.
    bool waitForStart(int timeoutMs = 60000);
    // Visible top-level windows of the program (its main window and any dialog); -1 when the search
    // failed, which happens now and then while windows come and go.
    int visibleWindows();
    // Answers the program's file dialog, a second window of it: waits for it to take the focus,
    // types the path into its name field, presses Return and waits for it to close.
    bool answerFileDialog(const QString &path);
    // The screen, or an area of it, in memory (null when it cannot be taken).
    QImage grab(const QRect &area = QRect());
    // Waits until the area (the whole screen by default) differs from before, then until it
    // stays unchanged for a moment. Areas keep clear of running previews.
    bool waitForScreenChange(const QImage &before, const QRect &area = QRect(), int timeoutMs = 15000);
    // Waits until three pictures of the area 200 ms apart are equal.
    bool waitForStillScreen(const QRect &area = QRect(), int timeoutMs = 15000);

    // xdotool with the given arguments on this display; true when it succeeded.
    bool xdotool(const QStringList &arguments, QByteArray *output = nullptr);
    // Pointer actions in window coordinates of the program's window.
    bool moveTo(int x, int y);
    bool click(int x, int y, int button = 1);
    bool drag(int fromX, int fromY, int toX, int toY);
    // Key names as xdotool knows them (X keysyms: "a", "Return", "KP_Enter", "ctrl+c").
    bool key(const QString &keys);
    bool type(const QString &text);
    // The window's area at the screen's top left (where the program's window sits), or with a null
    // area the whole screen, written as PNG.
    bool screenshot(const QString &path, const QRect &area = QRect(0, 0, 1000, 600));

private:
    QByteArray screenPixels();
    // Writes to the test's output what is known about the program when a wait gave up on it.
    void reportGivingUp(const char *awaited);
    QString serverLogPath() const;
    QByteArray serverState();

    bool m_valid = false;
    QString m_error;
    QString m_display;
    QString m_window;
    QTemporaryDir m_dir;
    QString m_programDir;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_program;
    QElapsedTimer m_running;
    QByteArray m_stderr;
    QByteArray m_stdout;
};
