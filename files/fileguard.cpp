// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileguard.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileGuard {

namespace {

// Shared by the check on a path and the check on an open descriptor, so both judge alike. A size
// equal to maxBytes still passes.
Status statusOf(const struct stat &st, qint64 maxBytes)
{
    if (!S_ISREG(st.st_mode))
        return Status::NotRegular;
    return st.st_size > maxBytes ? Status::TooLarge : Status::Regular;
}

QString sizeText(qint64 bytes)
{
    // Whole units, rounded down: 524288 gives "512 KiB", 1048576 gives "1 MiB".
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024))
                                : QStringLiteral("%1 KiB").arg(bytes / 1024);
}

} // namespace

Status status(const QString &path, qint64 maxBytes)
{
    struct stat st { };
    // stat follows links, so a dangling link counts as Missing, just like a name that is not
    // there.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? Status::Missing : Status::Unreadable;
    return statusOf(st, maxBytes);
}

QString describe(const QString &path, Status status, qint64 maxBytes)
{
    switch (status) {
    case Status::Missing:
        return path + QStringLiteral(" does not exist");
    case Status::TooLarge:
        return path + QStringLiteral(" is larger than ") + sizeText(maxBytes);
    case Status::NotRegular:
        return path + QStringLiteral(" is not a regular file");
    case Status::Unreadable:
        return path + QStringLiteral(" cannot be read");
    case Status::Regular:
        break;
    }
    // Regular is no problem to report, so the text is empty.
    return QString();
}

std::optional<QByteArray> readRegular(const QString &path, qint64 maxBytes, QString *error)
{
    // Turns a status into the empty result; `error` is written only here and stays untouched on
    // success.
    const auto fail = [&](Status s) -> std::optional<QByteArray> {
        if (error)
            *error = describe(path, s, maxBytes);
        return std::nullopt;
    };
    // Opening a pipe without O_NONBLOCK waits for a writer; the status of the open file decides.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(errno == ENOENT ? Status::Missing : Status::Unreadable);
    struct stat st { };
    // Asks the descriptor, not the path, so the file that was judged is the one that is read even
    // if the name changes hands.
    Status s = ::fstat(fd, &st) == 0 ? statusOf(st, maxBytes) : Status::Unreadable;
    QByteArray bytes;
    if (s == Status::Regular) {
        // The file may grow while it is read; one byte past the cap tells.
        bytes.resize(qsizetype(st.st_size) + 1);
        qsizetype filled = 0;
        for (;;) {
            // The buffer is full but the end is not seen yet. With a cap of 100 and a file of 10
            // bytes it starts at 11, then grows to 23, 47, 95 and 101; filling 101 ends the loop
            // as too large.
            if (filled == bytes.size()) {
                if (filled > maxBytes)
                    break;
                bytes.resize(qMin<qsizetype>(filled * 2 + 1, qsizetype(maxBytes) + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                s = Status::Unreadable;
                break;
            }
            if (n == 0)
                break;
            filled += n;
        }
        if (filled > maxBytes)
            s = Status::TooLarge;
        // Drops the unused tail, at least the spare byte when the file kept its size.
        bytes.truncate(filled);
    }
    ::close(fd);
    if (s != Status::Regular)
        return fail(s);
    return bytes;
}

bool staysInside(const QString &path, const QString &directory)
{
    const QString dir = QFileInfo(directory).canonicalFilePath();
    if (dir.isEmpty())
        return false;
    const QFileInfo info(path);
    QString resolved;
    // exists() follows links, so a dangling one is false here and is caught by the next branch.
    if (info.exists()) {
        resolved = info.canonicalFilePath();
    } else if (info.isSymLink()) {
        return false; // dangling: a write would create its target, wherever that is
    } else {
        const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (parent.isEmpty())
            return false;
        resolved = parent + QLatin1Char('/') + info.fileName();
    }
    // Only direct children match: an entry in a subfolder has another parent and is outside.
    return !resolved.isEmpty() && QFileInfo(resolved).absolutePath() == dir;
}

} // namespace FileGuard
