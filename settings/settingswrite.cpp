// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingswrite.h"
#include "settingslog.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace SettingsWrite {

bool syncNow(QSettings &settings)
{
    const bool existed = QFileInfo::exists(settings.fileName());
    settings.sync();
    if (settings.status() == QSettings::AccessError)
        return false;
    if (!existed && QFileInfo(settings.fileName()).isFile())
        QFile::setPermissions(settings.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool storeNow(const QString &file, const Values &values)
{
    // An object of its own: the status of a long-lived one stays at its first error. Objects on
    // one path share what they hold, so the long-lived ones see these values at once.
    QSettings settings(file, QSettings::IniFormat);
    Values before;
    for (const auto &[key, value] : values) {
        before.append({ key, settings.value(key) });
        settings.setValue(key, value);
    }
    if (syncNow(settings))
        return true;
    for (const auto &[key, value] : before) {
        if (value.isValid())
            settings.setValue(key, value);
        else
            settings.remove(key);
    }
    qCWarning(settingsLog).noquote() << "cannot write" << file + QStringLiteral("; the change is not kept");
    return false;
}

} // namespace SettingsWrite
