// SPDX-License-Identifier: GPL-3.0-or-later
#include "datalayout.h"

#include "usertree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

// Installed files may be read only; the user's copy is the user's to change, and the user's alone.
bool copyForUser(const QString &from, const QString &to)
{
    if (!QFile::copy(from, to))
        return false;
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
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
    if (!QFileInfo(paths.userRoot()).isDir()) {
        if (!QDir().mkpath(paths.userRoot()))
            return fail(error, QStringLiteral("cannot create %1").arg(paths.userRoot()));
        QFile::setPermissions(paths.userRoot(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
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
    QFile::setPermissions(staging.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!QDir().rename(staging.path(), target)) {
        // Another instance starting at the same moment may have put its copy there first.
        if (QFileInfo(target).isDir())
            return true;
        return fail(error, QStringLiteral("cannot create %1").arg(target));
    }
    staging.setAutoRemove(false);
    return true;
}

// The portable tree is the one in use whatever of it is missing: a missing part is made there. A
// part that cannot be made leaves that part unavailable, never another tree in use.
bool completePortableTree(const DataPaths &paths, QString *error)
{
    QStringList missing;
    for (const QString &part : { settingPart, macroPart }) {
        const QString folder = paths.user(part);
        const QFileInfo info(folder);
        if (info.isDir())
            continue;
        if (info.exists() || info.isSymLink() || !QDir().mkdir(folder)) {
            missing.append(folder);
            continue;
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (missing.isEmpty())
        return true;
    return fail(error,
        QStringLiteral("%1 cannot be made in %2; %3 unavailable")
            .arg(missing.join(QStringLiteral(", ")), paths.userRoot(),
                missing.size() == 1 && missing.first().endsWith(macroPart) ? QStringLiteral("macros are")
                                                                           : QStringLiteral("they are")));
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
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    // Without a home the settings library would fall back to "/": never write there.
    const QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home))
        return QString();
    return QDir::cleanPath(home + QStringLiteral("/.local/share"));
}

DataPaths DataLayout::forProgram(const QString &applicationDir)
{
    const QString beside = applicationDir + QStringLiteral("/modules");
    const QString installed
        = QDir::cleanPath(applicationDir + QLatin1Char('/') + QStringLiteral(Q5_DATA_FROM_BIN));
    const QString dataHome = userDataHome();
    return choose(beside, isWritableTree(beside), installed,
        dataHome.isEmpty() ? QString() : dataHome + QStringLiteral("/q5config"));
}

bool DataLayout::isWritableTree(const QString &modules)
{
    const QFileInfo tree(modules);
    return tree.isDir() && tree.isWritable();
}

bool DataLayout::seedUserTree(const DataPaths &paths, QString *error)
{
    if (paths.isPortable())
        return completePortableTree(paths, error);
    if (paths.userRoot().isEmpty())
        return fail(
            error, QStringLiteral("no home folder is known: set HOME, or XDG_DATA_HOME to an absolute path"));
    const bool seeded = seedPart(paths, settingPart, error) && seedPart(paths, macroPart, error);
    // Trees made by earlier versions were readable by everyone.
    const QStringList open = UserTree::makePrivate(paths.userRoot());
    if (seeded && !open.isEmpty())
        return fail(error, QStringLiteral("cannot make %1 private").arg(open.first()));
    return seeded;
}
