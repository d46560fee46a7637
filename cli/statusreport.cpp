// SPDX-License-Identifier: GPL-3.0-or-later
#include "statusreport.h"

#include "commandactions.h"
#include "datapaths.h"
#include "hardwaredefinition.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The layout as a user knows it: how many keys it has, beside the number the files use.
QString layoutText(const DataPaths &paths, int layout)
{
    // value(0) and toInt() give 0 when the definition yields nothing, and the text then falls back
    // to the bare layout number.
    const int keys = HardwareDefinition::load(paths.hardwareDefinition(), quint8(layout)).value(0).toInt();
    return keys > 0 ? QStringLiteral("%1 keys (layout %2)").arg(keys).arg(layout)
                    : QStringLiteral("layout %1").arg(layout);
}
} // namespace

QString profileLabel(int k)
{
    // k is 0-based, the label 1-based with at least two digits: 3 gives "P04", 9 gives "P10".
    return QStringLiteral("P%1").arg(k + 1, 2, 10, QLatin1Char('0'));
}

QString StatusReport::text(const DataPaths &paths, bool json) const
{
    // Both forms number profiles from 1 while the field counts from 0, so a stored 3 becomes 4. In
    // JSON, found and usable are present in either case, with either the keyboard's data or the
    // reason beside them.
    if (json) {
        QJsonObject o { { QStringLiteral("found"), found }, { QStringLiteral("usable"), usable } };
        if (usable) {
            o.insert(QStringLiteral("product"), product);
            o.insert(QStringLiteral("firmware"), firmware);
            o.insert(QStringLiteral("layout"), layout);
            o.insert(QStringLiteral("profile"), profile + 1);
            o.insert(QStringLiteral("profiles"), profiles);
        } else {
            o.insert(QStringLiteral("reason"), reason);
        }
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + QLatin1Char('\n');
    }
    if (!usable)
        return QStringLiteral("Keyboard: %1\n").arg(reason);
    return QStringLiteral("Keyboard: %1\nFirmware: %2\nLayout: %3\nProfile: %4 of %5 (%6)\n")
        .arg(product, firmware, layoutText(paths, layout))
        .arg(profile + 1)
        .arg(profiles)
        .arg(profileLabel(profile));
}

// A keyboard that was found but cannot be used also counts as failed.
int StatusReport::exitCode() const
{
    return usable ? exitcode::done : exitcode::failed;
}
