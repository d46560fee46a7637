// SPDX-License-Identifier: GPL-3.0-or-later
#include "programfiles.h"

#include <QSettings>
#include <QStringList>

QByteArray stateValue(const QString &stateFile, const QString &key)
{
    QSettings state(stateFile, QSettings::IniFormat);
    return state.value(key).toString().toLatin1();
}

QByteArray stateBlock(const QString &stateFile, const QString &key)
{
    return QByteArray::fromHex(stateValue(stateFile, key));
}

QList<int> profileList(const QString &file, const QString &key)
{
    QSettings profile(file, QSettings::IniFormat);
    QList<int> out;
    for (const QString &v : profile.value(key).toStringList())
        out << v.toInt();
    return out;
}

QList<QByteArray> documentWarningMarkers()
{
    return { "ReferenceError", "TypeError", "Cannot open", "Unable to assign" };
}
