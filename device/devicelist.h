// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "devicerecords.h"

#include <QList>
#include <QString>

#include <mutex>

// The supported devices as the last device check found them. Read by the command pump, the
// listener and the UI thread, replaced by the device check and emptied path by path by a failed
// open: every access holds the mutex.
class DeviceList {
public:
    QList<DeviceRecord> records() const;
    // An index outside the list behaves like a record with empty paths.
    DeviceRecord recordAt(uint index) const;
    void replace(const QList<DeviceRecord> &records, const QString &deniedPath);
    void clearCommandPath(uint index);
    void clearNotificationPath(uint index);
    // An interface node of the first record that exists but may not be opened, as the last device
    // check found it; empty when there is none.
    QString deniedPath() const;

private:
    mutable std::mutex m_mutex;
    QList<DeviceRecord> m_records;
    QString m_deniedPath;
};
