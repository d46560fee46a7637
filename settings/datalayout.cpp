// SPDX-License-Identifier: GPL-3.0-or-later
#include "datalayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString settingPart = QStringLiteral("setting");
const QString macroPart = QStringLiteral("macro");

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// The shipped files of one part that are the user's own.
QStringList userFiles(const QString &shippedPart, const QString &part)
{
    const QStringList files = QDir(shippedPart).entryList(QDir::Files, QDir::Name);
    if (part != settingPart)
        return files;
    static const QRegularExpression own(QStringLiteral("^(apConfig|p[0-9]+)\\.bin$"));
    QStringList result;
    for (const QString &name : files) {
        if (own.match(name).hasMatch())
            result.append(name);
    }
    return result;
}

// Installed files may be read only; the user's copy is the user's to change.
bool copyForUser(const QString &from, const QString &to)
{
    if (!QFile::copy(from, to))
        return false;
    QFile::setPermissions(to, QFile::permissions(to) | QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// A user's setting/ that lacks one of the user's files (a newer version ships another profile)
// gets the shipped copy of that file; what the user has stays as it is.
bool completePart(const DataPaths &paths, const QString &part, QString *error)
{
    const QString shipped = paths.shipped(part);
    for (const QString &name : userFiles(shipped, part)) {
        const QString target = paths.user(part + QLatin1Char('/') + name);
        if (!QFileInfo::exists(target) && !copyForUser(shipped + QLatin1Char('/') + name, target)
            && !QFileInfo::exists(target))
            return fail(error, QStringLiteral("cannot copy %1/%2 to %3").arg(shipped, name, target));
    }
    return true;
}

// Copies the user's files of one shipped part into a staging directory beside the target and
// renames it into place, so an interrupted first start leaves no half-made part behind.
bool seedPart(const DataPaths &paths, const QString &part, QString *error)
{
    const QString target = paths.user(part);
    if (QFileInfo::exists(target))
        return part != settingPart || completePart(paths, part, error);
    if (!QDir().mkpath(paths.userRoot()))
        return fail(error, QStringLiteral("cannot create %1").arg(paths.userRoot()));
    QTemporaryDir staging(paths.user(QStringLiteral(".%1.new-XXXXXX").arg(part)));
    if (!staging.isValid())
        return fail(
            error, QStringLiteral("cannot write in %1: %2").arg(paths.userRoot(), staging.errorString()));
    const QString shipped = paths.shipped(part);
    for (const QString &name : userFiles(shipped, part)) {
        if (!copyForUser(shipped + QLatin1Char('/') + name, staging.filePath(name)))
            return fail(
                error, QStringLiteral("cannot copy %1/%2 to %3").arg(shipped, name, paths.userRoot()));
    }
    QFile::setPermissions(staging.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::ExeOther);
    if (!QDir().rename(staging.path(), target)) {
        // Another instance starting at the same moment may have put its copy there first.
        if (QFileInfo(target).isDir())
            return true;
        return fail(error, QStringLiteral("cannot create %1").arg(target));
    }
    staging.setAutoRemove(false);
    return true;
}

} // namespace

DataPaths DataLayout::choose(const QString &besideExecutable, bool besideWritable,
    const QString &installedData, const QString &userRoot)
{
    if (!QFileInfo(besideExecutable).isDir())
        return DataPaths(installedData, userRoot);
    if (besideWritable)
        return DataPaths(besideExecutable);
    return DataPaths(besideExecutable, userRoot);
}

QString DataLayout::userDataHome()
{
    // Qt passes a relative $XDG_DATA_HOME through; the XDG base directory rules say to ignore
    // it, and a relative tree would move with the current directory.
    const QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (QDir::isAbsolutePath(location))
        return QDir::cleanPath(location);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share"));
}

DataPaths DataLayout::forProgram(const QString &applicationDir)
{
    const QString beside = applicationDir + QStringLiteral("/modules");
    const QString installed
        = QDir::cleanPath(applicationDir + QLatin1Char('/') + QStringLiteral(Q5_DATA_FROM_BIN));
    return choose(beside, isWritableTree(beside), installed, userDataHome() + QStringLiteral("/q5config"));
}

bool DataLayout::isWritableTree(const QString &modules)
{
    return QFileInfo(modules + QLatin1Char('/') + settingPart).isWritable()
        && QFileInfo(modules + QLatin1Char('/') + macroPart).isWritable();
}

bool DataLayout::seedUserTree(const DataPaths &paths, QString *error)
{
    if (paths.isPortable())
        return true;
    return seedPart(paths, settingPart, error) && seedPart(paths, macroPart, error);
}
