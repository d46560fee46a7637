// SPDX-License-Identifier: GPL-3.0-or-later
#include "processlock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The lines QLockFile writes: process id, program name, host name, machine and boot ids.
QByteArray contents()
{
    const QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
        + QSysInfo::bootUniqueId() + '\n';
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
} // namespace

ProcessLock::ProcessLock(const QString &path)
    : m_path(path)
{
}

ProcessLock::~ProcessLock()
{
    unlock();
}

ProcessLock::Result ProcessLock::tryLock(int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    int pauseMs = 5;
    for (;;) {
        const Result result = tryOnce();
        if (result != Result::HeldByOther || deadline.hasExpired())
            return result;
        QThread::msleep(qMin<qint64>(pauseMs, qMax<qint64>(1, deadline.remainingTime())));
        pauseMs = qMin(pauseMs * 2, 100);
    }
}

ProcessLock::Result ProcessLock::tryOnce()
{
    if (m_fd >= 0)
        return Result::Locked;
    const QByteArray name = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            return Result::Unusable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            if (held) {
                char buffer[32] = {};
                const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
                m_holderPid = n > 0 ? QByteArray(buffer, int(n)).split('\n').value(0).toLongLong() : 0;
            }
            ::close(fd);
            return held ? Result::HeldByOther : Result::Unusable;
        }
        // A holder that let go removed the file after this one opened it: lock the one there now.
        struct stat opened {
        }, there {};
        if (::fstat(fd, &opened) != 0 || ::stat(name.constData(), &there) != 0
            || opened.st_ino != there.st_ino || opened.st_dev != there.st_dev) {
            ::close(fd);
            continue;
        }
        if (::ftruncate(fd, 0) != 0 || !writeAll(fd, contents())) {
            // A full disk: no empty lock is left behind (it is this process's while it holds it).
            ::unlink(name.constData());
            ::close(fd);
            return Result::Unusable;
        }
        m_fd = fd;
        m_holderPid = 0;
        return Result::Locked;
    }
    return Result::Unusable;
}

void ProcessLock::unlock()
{
    if (m_fd < 0)
        return;
    // Removed while still locked, as QLockFile does, so nobody takes a file that is going.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}
