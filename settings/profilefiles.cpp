// SPDX-License-Identifier: GPL-3.0-or-later
#include "profilefiles.h"
#include "settingslog.h"

#include "datapaths.h"
#include "fileguard.h"
#include "filereplacer.h"
#include "profileformat.h"
#include "settingsfilecheck.h"
#include "settingsfileswap.h"

#include <QDebug>
#include <QSettings>

// Keeps a list of open settings objects in step with the profile files behind them; the position
// in the list is the profile number. Opening puts each file through a fitness check first.
// Replacing and importing both run through swapEntry, which puts the fresh object into the
// caller's list; importing only adds a check of the content. Exporting copies the file on disk, so
// the entry's pending changes are synced first. A number without an entry is logged and answered
// with a refused outcome.
QVariant ProfileFiles::factoryValue(const DataPaths &paths, const QString &key)
{
    if (!SettingsFileCheck::isReadable(paths.factoryProfile()))
        return QVariant();
    const QSettings factory(paths.factoryProfile(), QSettings::IniFormat);
    return factory.value(key);
}

QList<QSettings *> ProfileFiles::open(const DataPaths &paths, int count, QObject *parent)
{
    QList<QSettings *> entries;
    for (int k = 0; k < count; ++k)
        entries.append(openOne(paths, k, parent));
    return entries;
}

QSettings *ProfileFiles::openOne(const DataPaths &paths, int k, QObject *parent)
{
    // The check has to come first, because QSettings parses the file on its own once it is opened.
    SettingsFileCheck::setAsideIfUnfit(paths.profile(k));
    return new QSettings(paths.profile(k), QSettings::IniFormat, parent);
}

namespace {

FileReplacer::Copy noEntry(int profile, const char *what)
{
    const QString why
        = QStringLiteral("profile %1 has no profile file; nothing %2").arg(profile).arg(QLatin1String(what));
    qCWarning(settingsLog).noquote() << why;
    return { FileReplacer::Copy::Kind::Refused, why };
}

FileReplacer::Copy swapEntry(QList<QSettings *> &entries, int profile, const QString &source, QObject *parent,
    const FileReplacer::Check &check)
{
    // With five entries, 4 is the last number taken; 5 and -1 are refused before entries.at() is
    // reached.
    if (profile < 0 || profile >= entries.size())
        return noEntry(profile, "replaced");
    FileReplacer::Copy outcome;
    // Null means the file stayed as it was, and the entry keeps the old object, which is still
    // alive. On success the old object is already due for deletion, so the list must stop pointing
    // to it here.
    if (QSettings *fresh = SettingsFileSwap::swap(entries.at(profile), source, parent, &outcome, check))
        entries[profile] = fresh;
    return outcome;
}

} // namespace

FileReplacer::Copy ProfileFiles::replace(
    QList<QSettings *> &entries, int profile, const QString &source, QObject *parent)
{
    return swapEntry(entries, profile, source, parent, {});
}

FileReplacer::Copy ProfileFiles::importFrom(
    QList<QSettings *> &entries, int profile, const QString &source, QObject *parent)
{
    return swapEntry(entries, profile, source, parent, &ProfileFormat::problem);
}

FileReplacer::Copy ProfileFiles::exportTo(
    const QList<QSettings *> &entries, int profile, const QString &target)
{
    if (profile < 0 || profile >= entries.size())
        return noEntry(profile, "exported");
    QSettings *entry = entries.at(profile);
    entry->sync();
    const FileReplacer::Copy copied
        = FileReplacer::copyOwn(entry->fileName(), FileGuard::settingsFileBytes, target);
    if (!copied.ok())
        qCWarning(settingsLog).noquote() << "export refused:" << copied.reason;
    return copied;
}
