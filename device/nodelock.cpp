// SPDX-License-Identifier: GPL-3.0-or-later
#include "nodelock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr int RetryMs = 20;
}

NodeLock::~NodeLock()
{
    release();
}

void NodeLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd); // drops the lock
    m_fd = -1;
}

bool NodeLock::acquire(const QString &nodePath, int timeoutMs)
{
    if (m_fd >= 0)
        return true;
    // Opened without reading or writing it: the lock is all this descriptor is for.
    m_fd = ::open(QFile::encodeName(nodePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0)
        return true;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(m_fd); // the node does not support locks
            m_fd = -1;
            return true;
        }
        if (deadline.hasExpired()) {
            ::close(m_fd);
            m_fd = -1;
            return false;
        }
        QThread::msleep(RetryMs);
    }
}
