// SPDX-License-Identifier: GPL-3.0-or-later
#include "xsession.h"

#include "stillscreen.h"

#include "stuckprogram.h"
#include "testmodules.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

// Runs a program on an Xvfb server of its own and drives it from outside: xdotool moves the
// pointer, types and finds windows, import takes the pictures, and the program's stderr tells how
// far it has got. The constructor starts the server; startProgram or startCommand comes next, then
// waitForWindow, which stores the window id that moveTo, click and drag aim at. Output read from
// the program is collected in m_stderr and m_stdout, so the log waits count over the whole run.
// Waits for the window, the first page or the end report the program's state when they give up.
XSession::XSession(const QSize &screen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        m_error = QStringLiteral("Xvfb or xdotool is not installed");
        return;
    }
    // -displayfd lets the server pick a free display and tell us its number. -noreset: a server
    // resets whenever its last client leaves, and drops a client that connects meanwhile; the
    // xdotool calls that look for the window would now and then end the program's start that way.
    const QString displayFile = m_dir.filePath(QStringLiteral("display"));
    m_xvfb = std::make_unique<QProcess>();
    m_xvfb->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // exec replaces the shell, so the state, terminate and kill of m_xvfb apply to the server
    // itself. The shell opens descriptor 3 on the display file, where -displayfd 3 writes the
    // number.
    m_xvfb->start(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"),
            QStringLiteral("exec Xvfb -noreset -displayfd 3 -screen 0 %1x%2x24 -nolisten tcp 3>'%3' 2>'%4'")
                .arg(screen.width())
                .arg(screen.height())
                .arg(displayFile, serverLogPath()) });
    if (!m_xvfb->waitForStarted(5000)) {
        m_error = QStringLiteral("Xvfb did not start");
        return;
    }
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QFile f(displayFile);
        if (f.open(QIODevice::ReadOnly)) {
            // The server writes the number and a newline once it accepts connections.
            const QByteArray content = f.readAll();
            // The newline shows that the number is complete: a "9" read too early could be the
            // start of "99", while "99" with its newline gives the display ":99".
            if (content.endsWith('\n') && content.trimmed().size() > 0) {
                m_display = QLatin1Char(':') + QString::fromLatin1(content.trimmed());
                break;
            }
        }
        // Checked after the file was read, so a server that ended stops the wait without using up
        // the 10 s.
        if (m_xvfb->state() != QProcess::Running)
            break;
        QThread::msleep(20);
    }
    if (m_display.isEmpty()) {
        m_error = QStringLiteral("Xvfb did not report a display");
        return;
    }
    m_valid = true;
}

XSession::~XSession()
{
    // The program ends before its server; the other way round it would lose its display while
    // still running. It has 3 s to react to terminate, then it is killed, and the last wait
    // collects the ended process.
    if (m_program && m_program->state() != QProcess::NotRunning) {
        m_program->terminate();
        if (!m_program->waitForFinished(3000))
            m_program->kill();
        m_program->waitForFinished(1000);
    }
    stopServer();
}

void XSession::stopServer()
{
    // The state check lets a second call, such as the destructor's after an explicit one, do
    // nothing.
    if (m_xvfb && m_xvfb->state() != QProcess::NotRunning) {
        m_xvfb->terminate();
        if (!m_xvfb->waitForFinished(3000))
            m_xvfb->kill();
        m_xvfb->waitForFinished(1000);
    }
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Qt Quick draws without OpenGL, so the virtual server needs no graphics driver.
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString rules = env.value(QStringLiteral("QT_LOGGING_RULES"));
    // Rules are separated by semicolons and later ones win, so an inherited "*.info=false" becomes
    // "*.info=false;q5.ui.info=true" and the q5.ui lines still appear. waitForStart looks for a
    // line of that category.
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
        (rules.isEmpty() ? QString() : rules + QLatin1Char(';')) + QStringLiteral("q5.ui.info=true"));
    return env;
}

QString XSession::programDir()
{
    // Copied on first use and then kept, so files changed through modulesPath() before
    // startProgram() are in the same copy the program is started from. A session that uses neither
    // does not pay for the copy.
    if (m_programDir.isEmpty())
        m_programDir = copyProgram(m_dir.path());
    return m_programDir;
}

QString XSession::modulesPath(const QString &relative)
{
    return programDir() + QStringLiteral("/modules/") + relative;
}

bool XSession::startProgram(const QStringList &arguments, const QProcessEnvironment &extraEnvironment)
{
    if (!m_valid)
        return false;
    return startCommand(programDir() + QStringLiteral("/q5config"), arguments, extraEnvironment);
}

bool XSession::startCommand(
    const QString &program, const QStringList &arguments, const QProcessEnvironment &extraEnvironment)
{
    if (!m_valid)
        return false;
    QProcessEnvironment env = environment();
    // Applied last, so these values win over the session's own. They can add or replace a variable
    // but not remove one.
    for (const QString &key : extraEnvironment.keys())
        env.insert(key, extraEnvironment.value(key));
    // The collected output and the window id belong to the previous program; kept, old log lines
    // would satisfy waits meant for the new one.
    m_stderr.clear();
    m_stdout.clear();
    m_window.clear();
    // Replacing the pointer destroys the previous QProcess, which kills its program if that still
    // runs.
    m_program = std::make_unique<QProcess>();
    m_program->setProcessEnvironment(env);
    m_program->setWorkingDirectory(m_dir.path());
    m_program->start(program, arguments);
    m_running.start();
    return m_program->waitForStarted(5000);
}

bool XSession::waitForWindow(int timeoutMs)
{
    if (!m_program)
        return false;
    const QString pid = QString::number(m_program->processId());
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && m_program->state() == QProcess::Running) {
        QByteArray out;
        if (xdotool(
                { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid },
                &out)) {
            const QList<QByteArray> ids = out.trimmed().split('\n');
            // Splitting an empty answer gives one empty element, so the list itself is not empty
            // and the last id has to be tested too. With several windows the last one listed is
            // used.
            if (!ids.isEmpty() && !ids.last().isEmpty()) {
                m_window = QString::fromLatin1(ids.last());
                return true;
            }
        }
        // Reads the program's output meanwhile, so what it said is there when this fails.
        m_program->waitForReadyRead(100);
    }
    reportGivingUp("its window");
    return false;
}

bool XSession::waitForStart(int timeoutMs)
{
    // With a seen count of 0, a line printed before this call also counts, since startCommand()
    // empties the collected output for each new program.
    if (waitForLog("q5.ui: page shown", 0, timeoutMs))
        return true;
    reportGivingUp("its first page");
    return false;
}

QString XSession::serverLogPath() const
{
    return m_dir.filePath(QStringLiteral("xvfb.log"));
}

QByteArray XSession::serverState()
{
    QByteArray state = "X server " + m_display.toLatin1() + ": ";
    if (m_xvfb && m_xvfb->state() == QProcess::Running)
        return state + "running\n";
    // A display that went away under the program is told apart from a program that failed.
    if (m_xvfb) {
        // CrashExit means the server was ended by a signal, so there is no meaningful exit code to
        // show.
        state += m_xvfb->exitStatus() == QProcess::CrashExit
            ? QByteArray("killed")
            : "ended with " + QByteArray::number(m_xvfb->exitCode());
    }
    QFile log(serverLogPath());
    return state + ", its log:\n" + (log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray());
}

// Tells two cases apart: for a program that has ended, its exit code and the server's state are
// enough; for one still running, the full report on its process, windows and threads is added.
void XSession::reportGivingUp(const char *awaited)
{
    if (!m_program)
        return;
    const QString name = QFileInfo(m_program->program()).fileName();
    if (m_program->state() != QProcess::Running) {
        qWarning("%s ended (exit code %d) without %s; %s", qPrintable(name), m_program->exitCode(), awaited,
            serverState().constData());
        return;
    }
    const qint64 pid = m_program->processId();
    // Needs the process alive, which is why waitForExit() reports before it kills the program.
    const QByteArray report = stuckProgramReport(pid, environment());
    qWarning("%s (pid %lld) still runs after %.1f s without %s\n%s%sits stderr so far:\n%s", qPrintable(name),
        pid, double(m_running.elapsed()) / 1000, awaited, serverState().constData(), report.constData(),
        programStderr().constData());
}

bool XSession::waitForExit(int timeoutMs, int *exitCode)
{
    if (!m_program)
        return false;
    // waitForFinished() returns false for a process that has already ended, so the state is asked
    // first.
    const bool finished = m_program->state() == QProcess::NotRunning || m_program->waitForFinished(timeoutMs);
    if (!finished) {
        reportGivingUp("its end");
        m_program->kill();
        m_program->waitForFinished(2000);
    }
    // -1 stands for an end by a signal, which includes the kill above.
    if (exitCode)
        *exitCode = m_program->exitStatus() == QProcess::NormalExit ? m_program->exitCode() : -1;
    return finished;
}

QByteArray XSession::programStderr()
{
    // Reading empties the buffer of QProcess, so the text is appended to m_stderr. Code that read
    // the channel directly would take lines away from logCount() and waitForLog().
    if (m_program)
        m_stderr += m_program->readAllStandardError();
    return m_stderr;
}

QByteArray XSession::programStdout()
{
    if (m_program)
        m_stdout += m_program->readAllStandardOutput();
    return m_stdout;
}

bool XSession::xdotool(const QStringList &arguments, QByteArray *output)
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral("xdotool"), arguments);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    // Filled even when the exit code is not 0, but left untouched after a timeout, so callers go
    // by the return value first.
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool XSession::moveTo(int x, int y)
{
    // Not --sync: it waits for a movement and never returns when the pointer is already there.
    const bool moved = xdotool({ QStringLiteral("mousemove"), QStringLiteral("--window"), m_window,
        QString::number(x), QString::number(y) });
    // Gives the program a moment to handle the movement before a button event follows.
    QThread::msleep(40);
    return moved;
}
bool XSession::click(int x, int y, int button)
{
    return moveTo(x, y) && xdotool({ QStringLiteral("click"), QString::number(button) });
}

bool XSession::drag(int fromX, int fromY, int toX, int toY)
{
    if (!moveTo(fromX, fromY) || !xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }))
        return false;
    // Intermediate steps, so the program sees a movement while the button is held.
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // Computed from the start point in each step, so rounding does not add up: from 10 to 30,
        // step 3 gives 10 + 20 * 3 / 8 = 17 and step 8 lands exactly on 30.
        if (!moveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps))
            return false;
        QThread::msleep(15);
    }
    return xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") });
}

bool XSession::key(const QString &keys)
{
    return xdotool({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30"), keys });
}

bool XSession::type(const QString &text)
{
    return xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text });
}

bool XSession::screenshot(const QString &path, const QRect &area)
{
    QStringList arguments { QStringLiteral("-window"), QStringLiteral("root") };
    // An area of 200 by 100 at 10,20 becomes "200x100+10+20". +repage then drops the offset that
    // the crop leaves in the picture. A null area takes the whole screen.
    if (!area.isNull()) {
        arguments
            << QStringLiteral("-crop")
            << QStringLiteral("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y())
            << QStringLiteral("+repage");
    }
    arguments << path;
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral("import"), arguments);
    return p.waitForFinished(15000) && p.exitCode() == 0;
}

QByteArray XSession::screenPixels()
{
    const QString path = m_dir.filePath(QStringLiteral("screen.rgb"));
    // The rgb: prefix selects a format of bare samples without a header, so two results can be
    // compared byte for byte.
    if (!screenshot(QStringLiteral("rgb:") + path))
        return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void XSession::switchAnimationsOff()
{
    // modulesPath() makes the program's copy if there is none yet, so this can be called before
    // the program is started.
    QSettings config(modulesPath(QStringLiteral("setting/apConfig.bin")), QSettings::IniFormat);
    config.setValue(QStringLiteral("common/3"), 1);
    config.sync();
}

int XSession::logCount(const QByteArray &text)
{
    return int(programStderr().count(text));
}

// Take seen from logCount() before the action that should print the line: with 2 seen, this waits
// for the third. Without that, an older line would end the wait at once.
bool XSession::waitForLog(const QByteArray &text, int seen, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (logCount(text) <= seen) {
        // The count in the loop condition runs again after each wait and before this check, so a
        // line printed just before the program ended is still found.
        if (deadline.hasExpired() || !m_program || m_program->state() != QProcess::Running)
            return false;
        m_program->waitForReadyRead(50);
    }
    return true;
}

QImage XSession::grab(const QRect &area)
{
    const QString path = m_dir.filePath(QStringLiteral("grab.png"));
    if (!screenshot(path))
        return {};
    // A PNG may load with a palette or in true colour, depending on its content. One common format
    // keeps == from finding a difference where the pixels are the same.
    const QImage screen = QImage(path).convertToFormat(QImage::Format_RGB32);
    return area.isNull() ? screen : screen.copy(area);
}

bool XSession::waitForScreenChange(const QImage &before, const QRect &area, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The before picture has to be grabbed with the same area, because images of different sizes
    // are never equal.
    while (grab(area) == before) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    // Three equal pictures need at least 400 ms, so a change seen just before the deadline still
    // gets 1000 ms to settle. The whole call can therefore take longer than timeoutMs.
    return waitForStillScreen(area, int(qMax<qint64>(deadline.remainingTime(), 1000)));
}

bool XSession::waitForStillScreen(const QRect &area, int timeoutMs)
{
    return waitForStillPictures([&] { return grab(area); }, timeoutMs);
}

int XSession::visibleWindows()
{
    QByteArray out;
    if (!xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(m_program->processId()) },
            &out))
        return -1;
    return int(out.trimmed().split('\n').size());
}

bool XSession::answerFileDialog(const QString &path)
{
    // The dialog is a second window of the program.
    QDeadlineTimer shown(30000);
    // This wait and the one for the focus share a single limit of 30 s; closing gets 30 s of its
    // own. qWait keeps the test's event loop running meanwhile.
    while (visibleWindows() < 2) {
        if (shown.hasExpired())
            return false;
        QTest::qWait(100);
    }
    // It takes the input focus once it is ready for typing.
    QByteArray focused;
    // Relies on m_window, so waitForWindow() must have succeeded before: focus on any other window
    // is taken as the dialog's.
    while (!xdotool({ QStringLiteral("getwindowfocus") }, &focused)
        || focused.trimmed() == m_window.toLatin1()) {
        if (shown.hasExpired())
            return false;
        QTest::qWait(100);
    }
    // Its file name field has the focus and its text selected: typing replaces it.
    if (!type(path) || !key(QStringLiteral("Return")))
        return false;
    QDeadlineTimer closed(30000);
    // Back to one window means the dialog is gone and the main window is still there.
    while (visibleWindows() != 1) {
        if (closed.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}
