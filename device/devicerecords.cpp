// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicerecords.h"

#include <QFileInfo>
#include <QSettings>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace {

// Takes the entry as hexadecimal text; a missing or unparsable one gives 0, which the caller
// cannot tell from a stored 0.
quint16 hexValue(QSettings &s, const QString &key)
{
    bool ok = false;
    const uint v = s.value(key).toString().toUInt(&ok, 16);
    return ok ? quint16(v) : 0;
}

} // namespace

QList<DeviceDescription> readDeviceDescriptions(QSettings &devInfo, const QStringList &productNames)
{
    QList<DeviceDescription> list;
    // Groups are numbered from 0 up to the total; without a total the list stays empty.
    for (int n = 0; n < devInfo.value(QStringLiteral("common/total"), 0).toInt(); ++n) {
        const QString g = QString::number(n) + QLatin1Char('/');
        DeviceDescription d;
        d.vid = hexValue(devInfo, g + QStringLiteral("vid"));
        d.pid = hexValue(devInfo, g + QStringLiteral("pid"));
        d.usagePage = hexValue(devInfo, g + QStringLiteral("usagePage"));
        d.usage = hexValue(devInfo, g + QStringLiteral("usage"));
        d.usagePage2 = hexValue(devInfo, g + QStringLiteral("usagePage2"));
        d.usage2 = hexValue(devInfo, g + QStringLiteral("usage2"));
        // Names are matched by position, and a list that is too short leaves the remaining names
        // empty.
        d.productName = productNames.value(n);
        // Read as decimal, unlike the fields above: "64" means 64 here, where hexValue() would
        // make it 100.
        d.reportLength = devInfo.value(g + QStringLiteral("reportLength")).toUInt();
        list.append(d);
    }
    return list;
}

// The command path is required; the notification path may be empty, but once given it must exist
// too.
bool givenInterfacesPresent(const QString &commandPath, const QString &notificationPath)
{
    return !commandPath.isEmpty() && QFileInfo::exists(commandPath)
        && (notificationPath.isEmpty() || QFileInfo::exists(notificationPath));
}

QString deniedInterfacePath(const DeviceRecord &record)
{
#ifdef Q_OS_UNIX
    for (const QString &path : { record.commandPath, record.notificationPath }) {
        // Only a permission error counts, so a node that does not exist is not reported as denied.
        // errno is read only after access() has failed, since a successful call does not reset it.
        if (!path.isEmpty() && ::access(path.toLocal8Bit().constData(), R_OK | W_OK) != 0
            && (errno == EACCES || errno == EPERM))
            return path;
    }
#else
    Q_UNUSED(record)
#endif
    return QString();
}
