// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingsfilecheck.h"
#include "settingslog.h"

#include "fileguard.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace SettingsFileCheck {

namespace {

// Why the file may not be parsed; empty when it may.
QString readProblem(const QString &path)
{
    const FileGuard::Status status = FileGuard::status(path, FileGuard::settingsFileBytes);
    // A missing file is no problem, as QSettings then starts out empty. A link is not let off this
    // way: writing through one whose target is gone could create a file elsewhere.
    if (status == FileGuard::Status::Missing && !QFileInfo(path).isSymLink())
        return QString();
    if (status != FileGuard::Status::Regular)
        return FileGuard::describe(path, status, FileGuard::settingsFileBytes);
    return QString();
}

// A file that is also written must, in addition, stay in its folder once links are resolved.
QString writeProblem(const QString &path)
{
    const QString why = readProblem(path);
    // A plain file lies in its own folder anyway, so only links go on to the staysInside() test.
    if (!why.isEmpty() || !QFileInfo(path).isSymLink())
        return why;
    if (!FileGuard::staysInside(path, QFileInfo(path).absolutePath()))
        return path + QStringLiteral(" leads outside its folder");
    return QString();
}

} // namespace

bool isReadable(const QString &path)
{
    const QString why = readProblem(path);
    if (!why.isEmpty())
        qCWarning(settingsLog).noquote() << "settings file not read:" << why;
    return why.isEmpty();
}

void setAsideIfUnfit(const QString &path)
{
    const QString why = writeProblem(path);
    if (why.isEmpty())
        return;
    const QString aside = path + QStringLiteral(".refused");
    // QFile::rename does not overwrite, so an earlier ".refused" file has to go first; only the
    // latest one is kept.
    QFile::remove(aside);
    if (QFile::rename(path, aside))
        qCWarning(settingsLog).noquote() << "settings file set aside as" << aside + QLatin1Char(':') << why;
    else
        qCWarning(settingsLog).noquote() << "settings file cannot be set aside:" << why;
}

QString capped(const QString &text)
{
    // A text of exactly 256 characters comes back whole; one of 257 loses its last.
    return text.size() > maxTextLength ? text.left(maxTextLength) : text;
}

} // namespace SettingsFileCheck
