// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingsfileswap.h"
#include "settingslog.h"

#include "fileguard.h"
#include "filereplacer.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

QSettings *SettingsFileSwap::swap(QSettings *current, const QString &source, QObject *parent,
    FileReplacer::Copy *outcome, const FileReplacer::Check &check)
{
    const QString name = current->fileName();
    current->sync();
    const QFileInfo before(name);
    const qint64 oldSize = before.exists() ? before.size() : -1;
    const QDateTime oldTime = before.lastModified();
    // The settings file must stay in its folder: a planted link would carry the copy elsewhere.
    const FileReplacer::Copy replaced = FileReplacer::copy(
        source, FileGuard::settingsFileBytes, name, QFileInfo(name).absolutePath(), check);
    if (outcome)
        *outcome = replaced;
    if (!replaced.ok()) {
        qCWarning(settingsLog).noquote() << replaced.reason + QStringLiteral(";") << name << "left as it was";
        return nullptr;
    }
    // Settings objects on one path share a parsed copy that is only re-read when the file's size
    // or time differs; a same-sized copy written within the same clock tick would go unseen.
    const QFileInfo after(name);
    if (after.size() == oldSize && after.lastModified() == oldTime) {
        QFile file(name);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(oldTime.addSecs(-2), QFileDevice::FileModificationTime);
    }
    current->deleteLater();
    return new QSettings(name, QSettings::IniFormat, parent);
}
