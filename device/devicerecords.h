// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSettings;

// One supported device as described in :/DevInfo.ini; lives only during a device check.
struct DeviceDescription {
    quint16 vid = 0;
    quint16 pid = 0;
    quint16 usagePage = 0;
    quint16 usage = 0;
    quint16 usagePage2 = 0;
    quint16 usage2 = 0;
    QString productName;
    quint32 reportLength = 0;
};

// One supported device as found by a device check. Both paths are set exactly when the
// keyboard is present.
struct DeviceRecord {
    int descriptionIndex = 0;
    QString productName;
    QString commandPath;
    QString notificationPath;
    int reportLength = 0;
};

// Reads every description of a DevInfo.ini-style file; productNames[N] names description N.
QList<DeviceDescription> readDeviceDescriptions(QSettings &devInfo, const QStringList &productNames);

// Whether the given interface nodes are there: the command node, and the notification node unless
// none is given.
bool givenInterfacesPresent(const QString &commandPath, const QString &notificationPath);
// The first interface path of the record whose node exists but refuses this user read and write
// access; empty when there is none.
QString deniedInterfacePath(const DeviceRecord &record);
