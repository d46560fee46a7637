// SPDX-License-Identifier: GPL-3.0-or-later
#include "keycodetable.h"

#include "settingsfilecheck.h"
#include "settingsvalues.h"

#include <QSettings>

// Reads the two lists of a key code file and joins them into a map. Only the path is kept, so each
// call to names() or codes() opens the file anew through list(). Both lists are cut at the same
// length, so their indexes still correspond when nameMap() pairs them.
KeyCodeTable::KeyCodeTable(const QString &path)
    : m_path(path)
{
}

QVariantList KeyCodeTable::names() const
{
    return list(QStringLiteral("common/usbStr"));
}

QVariantList KeyCodeTable::codes() const
{
    return list(QStringLiteral("common/usbCode"));
}

QVariantList KeyCodeTable::list(const QString &key) const
{
    if (!SettingsFileCheck::isReadable(m_path))
        return {};
    const QSettings file(m_path, QSettings::IniFormat);
    QVariantList values = SettingsValues::toList(file.value(key));
    if (values.size() > SettingsFileCheck::maxListLength)
        values.resize(SettingsFileCheck::maxListLength);
    for (QVariant &value : values)
        value = SettingsFileCheck::capped(value.toString());
    return values;
}

QMap<QString, quint8> KeyCodeTable::nameMap(const QVariantList &names, const QVariantList &codes)
{
    QMap<QString, quint8> map;
    const qsizetype pairs = qMin(names.size(), codes.size());
    // The cast keeps the low byte of a larger code, so 260 is stored as 4.
    for (qsizetype i = 0; i < pairs; ++i)
        map.insert(names.at(i).toString(), quint8(codes.at(i).toString().trimmed().toUInt()));
    return map;
}
