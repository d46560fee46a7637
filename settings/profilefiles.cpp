// SPDX-License-Identifier: GPL-3.0-or-later
#include "profilefiles.h"

#include "datapaths.h"
#include "fileguard.h"
#include "filereplacer.h"
#include "settingsfilecheck.h"
#include "settingsfileswap.h"

#include <QDebug>
#include <QSettings>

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
    for (int k = 0; k < count; ++k) {
        SettingsFileCheck::setAsideIfUnfit(paths.profile(k));
        entries.append(new QSettings(paths.profile(k), QSettings::IniFormat, parent));
    }
    return entries;
}

bool ProfileFiles::replace(QList<QSettings *> &entries, int profile, const QString &source, QObject *parent)
{
    if (profile < 0 || profile >= entries.size()) {
        qWarning() << "profile" << profile << "has no profile file; nothing replaced";
        return false;
    }
    QSettings *fresh = SettingsFileSwap::swap(entries.at(profile), source, parent);
    if (!fresh)
        return false;
    entries[profile] = fresh;
    return true;
}

bool ProfileFiles::exportTo(const QList<QSettings *> &entries, int profile, const QString &target)
{
    if (profile < 0 || profile >= entries.size()) {
        qWarning() << "profile" << profile << "has no profile file; nothing exported";
        return false;
    }
    QSettings *entry = entries.at(profile);
    entry->sync();
    const FileReplacer::Result copied
        = FileReplacer::replaceWithCopy(entry->fileName(), FileGuard::settingsFileBytes, target);
    if (!copied)
        qWarning().noquote() << "export refused:" << copied.error;
    return copied.ok;
}
