// SPDX-License-Identifier: GPL-3.0-or-later
#include "filereplacer.h"

#include <algorithm>

#include "fileguard.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes the error number as an argument because building the text could change errno.
QString systemError(const QString &target, const char *step, int error)
{
    return target + QStringLiteral(": ") + QLatin1String(step) + QStringLiteral(" failed: ")
        + QString::fromLocal8Bit(std::strerror(error));
}

// Loops because write may take only part of the bytes. On false, errno holds the reason, which
// replace() reads straight away.
bool writeAll(int fd, const QByteArray &content)
{
    const char *data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno; without a value here the caller could see 0 and
            // take the failure for success.
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

int closeChecked(int fd)
{
    // A close interrupted by a signal has released the descriptor on Linux: never retry it.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

// The rename is only lasting once the folder's entry is on disk; a folder that cannot be synced
// (some file systems) still holds the new file.
void syncFolder(const QByteArray &path)
{
    // Goes through the decoded name because QFileInfo works on QString, then back to bytes for
    // open.
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileReplacer::Result FileReplacer::replace(
    const QString &target, const QByteArray &content, const QString &insideDirectory, Mode mode)
{
    if (!insideDirectory.isEmpty() && !FileGuard::staysInside(target, insideDirectory))
        return { false, target + QStringLiteral(" leads outside ") + insideDirectory };
    const QFileInfo info(target);
    // With the largest possible cap no file is TooLarge, so only its kind matters; that is also
    // why describe() below can be given 0.
    const FileGuard::Status status = FileGuard::status(target, std::numeric_limits<qint64>::max());
    // The status follows links, so a link whose status is Missing dangles. A plain missing name
    // passes and becomes a new file.
    if (info.isSymLink() && status == FileGuard::Status::Missing)
        return { false, target + QStringLiteral(" is a link to nothing") };
    if (status != FileGuard::Status::Missing && status != FileGuard::Status::Regular)
        return { false, FileGuard::describe(target, status, 0) };
    // Renaming over a link would put the file in the link's place; its target is replaced instead.
    const QByteArray path = QFile::encodeName(info.isSymLink() ? info.canonicalFilePath() : target);
    mode_t permissions = S_IRUSR | S_IWUSR;
    struct stat existing { };
    // For a new file stat fails and the owner-only default stays. The mask keeps the permission,
    // set-id and sticky bits and drops the file type.
    if (mode == Mode::KeepExisting && ::stat(path.constData(), &existing) == 0)
        permissions = existing.st_mode & 07777;

    // Built from the resolved path, so it lies in the folder of the file being replaced: rename
    // cannot cross file systems. mkostemp writes the chosen name into this buffer.
    QByteArray temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return { false, systemError(target, "creating a temporary file", errno) };
    int error = 0;
    const char *step = "";
    // The first failing step ends the chain, and its errno is saved at once, before close or
    // unlink can overwrite it. The mode is set before the rename, so the target name never shows
    // the content with the temporary file's mode.
    if (!writeAll(fd, content)) {
        error = errno;
        step = "writing";
    } else if (::fchmod(fd, permissions) != 0) {
        error = errno;
        step = "setting the mode";
    } else if (::fsync(fd) != 0) {
        error = errno;
        step = "syncing";
    }
    // Closed whether or not a step failed; a close error counts only when nothing failed earlier,
    // so the first cause is reported.
    const int closeError = closeChecked(fd);
    if (!error && closeError) {
        error = closeError;
        step = "closing";
    }
    if (!error && ::rename(temporary.constData(), path.constData()) != 0) {
        error = errno;
        step = "renaming";
    }
    // Covers a failed rename too: the temporary file still has its own name and is removed.
    if (error) {
        ::unlink(temporary.constData());
        return { false, systemError(target, step, error) };
    }
    // Runs after the rename and its outcome is ignored, as the new content is already in place.
    syncFolder(path);
    return { true, QString() };
}

FileReplacer::Result FileReplacer::replaceWithCopy(
    const QString &source, qint64 maxSourceBytes, const QString &target, const QString &insideDirectory)
{
    // Folds the three outcomes into two: a refusal and a failed write both become not ok, with the
    // reason as the error.
    const Copy copied = copy(source, maxSourceBytes, target, insideDirectory);
    return { copied.ok(), copied.reason };
}

FileReplacer::Copy FileReplacer::copy(const QString &source, qint64 maxSourceBytes, const QString &target,
    const QString &insideDirectory, const Check &check)
{
    QString error;
    const std::optional<QByteArray> content = FileGuard::readRegular(source, maxSourceBytes, &error);
    if (!content)
        return { Copy::Kind::Refused, error };
    // The check sees the same bytes that are written below, not a second read of the source. A
    // non-empty answer refuses the copy with the target untouched.
    if (check) {
        const QString problem = check(*content);
        if (!problem.isEmpty())
            return { Copy::Kind::Refused, problem };
    }
    // Once the source is accepted, any problem is Failed, even a target that replace() turns down.
    const Result written = replace(target, *content, insideDirectory);
    return { written ? Copy::Kind::Done : Copy::Kind::Failed, written.error };
}

FileReplacer::Copy FileReplacer::copyOwn(const QString &source, qint64 maxSourceBytes, const QString &target)
{
    Copy copied = copy(source, maxSourceBytes, target);
    // Only the kind changes; the reason from the read is kept.
    if (copied.kind == Copy::Kind::Refused)
        copied.kind = Copy::Kind::Failed;
    return copied;
}

// The 7 is the dot plus six filled places: for "p1.bin" only names of 13 characters can match. The
// length is tested first, so the at() after it stays in range.
bool FileReplacer::isTemporaryOf(const QString &name, const QString &targetName)
{
    // mkstemp fills the six places with letters and digits; the settings library's own temporary
    // files have the same form.
    return name.size() == targetName.size() + 7 && name.startsWith(targetName)
        && name.at(targetName.size()) == u'.'
        && isTemporaryFill(QStringView(name).mid(targetName.size() + 1));
}

// Compares ASCII ranges by hand because QChar's own tests also accept letters and digits of other
// scripts.
bool FileReplacer::isTemporaryFill(QStringView six)
{
    const auto isLetterOrDigit = [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    };
    return six.size() == 6 && std::all_of(six.begin(), six.end(), isLetterOrDigit);
}
