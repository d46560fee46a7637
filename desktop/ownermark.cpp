// SPDX-License-Identifier: GPL-3.0-or-later
#include "ownermark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray markPath()
{
    const QString dir = OwnerMark::privateRuntimeDir();
    return dir.isEmpty() ? QByteArray() : QFile::encodeName(dir + QStringLiteral("/q5config-owner.lock"));
}

bool isOwnPlainFile(int fd)
{
    struct stat st { };
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// Open file description locks: several owners (on several buses) may hold one at once, and a test
// for one takes nothing.
struct flock wholeFile(short type)
{
    struct flock l { };
    l.l_type = type;
    l.l_whence = SEEK_SET;
    return l;
}
} // namespace

bool OwnerMark::sessionBusMayAnswer()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return true;
    // The bus library finds (or starts) the bus of a display only through dbus-launch.
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        && !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty();
}

QString OwnerMark::privateRuntimeDir()
{
    const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st { };
    if (!QDir::isAbsolutePath(dir) || ::stat(QFile::encodeName(dir).constData(), &st) != 0)
        return QString();
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return QString();
    return dir;
}

bool OwnerMark::ownerMayRun()
{
    const QByteArray path = markPath();
    // Without a runtime folder the mark cannot be kept: only where no session bus can be found is
    // it sure that no owner runs.
    if (path.isEmpty())
        return sessionBusMayAnswer();
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return errno != ENOENT;
    struct flock l = wholeFile(F_WRLCK);
    const bool held = !isOwnPlainFile(fd) || ::fcntl(fd, F_OFD_GETLK, &l) != 0 || l.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

OwnerMark::Holder::~Holder()
{
    release();
}

bool OwnerMark::Holder::hold()
{
    if (m_fd >= 0)
        return true;
    const QByteArray path = markPath();
    if (path.isEmpty())
        return false;
    const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return false;
    struct flock l = wholeFile(F_RDLCK);
    if (!isOwnPlainFile(fd) || ::fcntl(fd, F_OFD_SETLK, &l) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void OwnerMark::Holder::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
