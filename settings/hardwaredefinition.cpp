// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardwaredefinition.h"
#include "settingslog.h"

#include "settingsfilecheck.h"
#include "settingsvalues.h"

#include <QDebug>

#include <QSettings>

namespace {
// Numbers in the file are decimal; anything else reads as 0.
int decimal(const QVariantList &fields, int f)
{
    // Outer blanks are dropped first, so " 12" reads as 12; a field past the end of a short entry
    // gives 0.
    return f < fields.size() ? fields.at(f).toString().trimmed().toInt() : 0;
}

// A corrupt count must not make the list unbounded; real layouts have about a hundred keys.
constexpr int maxKeys = 1024;
} // namespace

QVariantList HardwareDefinition::load(const QString &path, quint8 layout)
{
    // Both totals are present even without a readable file, so the first two elements can be read
    // in either case.
    if (!SettingsFileCheck::isReadable(path))
        return { 0, 0 };
    const QSettings file(path, QSettings::IniFormat);
    const QString group = QString::number(layout) + QLatin1Char('/');
    int totalHw = file.value(group + QStringLiteral("total_HW"), 0).toInt();
    if (totalHw > maxKeys) {
        qCWarning(settingsLog) << path << "declares" << totalHw << "keys; reading the first" << maxKeys;
        // The capped number also goes into the result, so the first element does not promise more
        // keys than follow.
        totalHw = maxKeys;
    }
    const int totalFw = file.value(group + QStringLiteral("total_FW"), 0).toInt();
    QVariantList result { totalHw, totalFw };
    // Keys are numbered from 1 and each adds six elements, so key i starts at index 2 + 6 * (i -
    // 1): key 1 at 2, key 2 at 8.
    for (int i = 1; i <= totalHw; ++i) {
        const QVariantList fields = SettingsValues::toList(file.value(group + QString::number(i)));
        // The last field is converted as unsigned, which keeps values above 2147483647 that
        // toInt() would turn into 0.
        result << decimal(fields, 0) << decimal(fields, 1) << decimal(fields, 2)
               << (fields.size() > 3 ? SettingsFileCheck::capped(fields.at(3).toString()) : QString())
               << decimal(fields, 4) << (fields.size() > 5 ? fields.at(5).toString().trimmed().toUInt() : 0u);
    }
    return result;
}

quint8 HardwareDefinition::maxProfile(const QString &path)
{
    const QSettings file(path, QSettings::IniFormat);
    const uint profiles = file.value(QStringLiteral("common/maxProfile")).toUInt();
    // The limit is tested before narrowing, so 300 gives 10 and not its low byte, 44.
    return profiles <= 9 ? quint8(profiles) : 10;
}
