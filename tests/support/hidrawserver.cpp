// SPDX-License-Identifier: GPL-3.0-or-later
#include "hidrawserver.h"

#include "testmodules.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Runs the hidraw server as a child process that mounts its nodes through FUSE in a temporary
// folder. start() tells a machine that cannot serve FUSE files from a server that failed, and
// returns once the server has printed that it is ready. Commands then go through a control file in
// the mount. stop(), also called by the destructor and after a failed start, ends the process
// first and then removes a mount left behind.
constexpr int StartDeadlineMs = 10000;
constexpr int StopDeadlineMs = 5000;

bool isMounted(const QString &path)
{
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly))
        return false;
    // The spaces on both sides match the whole mount point field, so a folder named nodes2 is not
    // taken for nodes.
    const QByteArray wanted = ' ' + QFile::encodeName(path) + ' ';
    return mounts.readAll().contains(wanted);
}

} // namespace

HidrawServer::HidrawServer(const QString &serverProgram)
    : m_program(serverProgram.isEmpty() ? binDir() + QStringLiteral("/q5hidrawd") : serverProgram)
{
    // Other users (the permission test's) must reach the mount point.
    QFile::setPermissions(m_dir.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    m_mountPoint = m_dir.filePath(QStringLiteral("nodes"));
    QDir().mkpath(m_mountPoint);
}

HidrawServer::~HidrawServer()
{
    stop();
}

bool HidrawServer::start(const QStringList &arguments)
{
    // Opened just to see whether it can be; the server opens the device for itself.
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
        m_skipReason
            = QStringLiteral("/dev/fuse is missing or cannot be opened: no hidraw nodes can be served "
                             "from user space on this machine");
        return false;
    }
    ::close(fuse);
    if (!QFileInfo(m_program).isExecutable()) {
        m_error = QStringLiteral("%1 is not built").arg(m_program);
        return false;
    }
    // A test that dies must not leave a server (and its mount) behind.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The mount point goes last, after the caller's options.
    m_process.start(m_program, QStringList(arguments) << m_mountPoint);
    m_started = true;
    const QDeadlineTimer deadline(StartDeadlineMs);
    QByteArray out;
    // Output is collected over several reads, so a "ready" that arrives in two pieces is still
    // found.
    while (!out.contains("ready") && !deadline.hasExpired()) {
        if (m_process.state() == QProcess::NotRunning)
            break;
        m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        out += m_process.readAllStandardOutput();
    }
    if (out.contains("ready"))
        return true;
    m_stderr += m_process.readAllStandardError();
    // These words in the server's own messages decide between skipping the test and failing it, so
    // they must match what it prints.
    if (m_stderr.contains("cannot mount") || m_stderr.contains("FUSE session"))
        m_skipReason
            = QStringLiteral("FUSE cannot mount here: %1").arg(QString::fromLocal8Bit(m_stderr.trimmed()));
    else
        m_error = QStringLiteral("the hidraw server did not start: %1").arg(QString::fromLocal8Bit(m_stderr));
    stop();
    return false;
}

QString HidrawServer::commandNode() const
{
    return m_mountPoint + QStringLiteral("/hidraw0");
}

QString HidrawServer::notificationNode() const
{
    return m_mountPoint + QStringLiteral("/hidraw1");
}

QString HidrawServer::hidDeviceArgument() const
{
    return QStringLiteral("--hid-device=") + commandNode() + QLatin1Char(',') + notificationNode();
}

bool HidrawServer::control(const QByteArray &line)
{
    QFile file(m_mountPoint + QStringLiteral("/control"));
    // Unbuffered, so the line reaches the server in this write and a refusal shows in the count.
    // The 1 is for the line feed.
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && file.write(line + '\n') == line.size() + 1;
}

bool HidrawServer::signal(int signalNumber)
{
    // Without a running process the id is 0, and kill() with 0 would signal the test's whole
    // process group.
    return isRunning() && ::kill(pid_t(m_process.processId()), signalNumber) == 0;
}

bool HidrawServer::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

// Collects what has been read so far, so repeated calls return the full text.
QByteArray HidrawServer::serverStderr()
{
    m_stderr += m_process.readAllStandardError();
    return m_stderr;
}

// May be called again: with no process left it returns false and just checks the mount.
bool HidrawServer::stop()
{
    bool clean = false;
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        clean = m_process.waitForFinished(StopDeadlineMs) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
        // clean is settled before this, so a server that had to be killed is reported as false.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(StopDeadlineMs);
        }
    }
    // Reading from a process that was not started would make Qt warn about a closed device.
    if (m_started)
        serverStderr();
    unmount();
    return clean;
}

void HidrawServer::unmount()
{
    // A server that was killed leaves its mount behind; detach it so nothing waits on it.
    if (!isMounted(m_mountPoint))
        return;
    if (::geteuid() == 0) {
        ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
    } else {
        // Without root, unmounting goes through FUSE's own helper; -z detaches lazily, like
        // MNT_DETACH above.
        QProcess::execute(
            QStringLiteral("fusermount3"), { QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint });
    }
}
