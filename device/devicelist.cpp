// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicelist.h"

// Readers get copies made under the lock, so a caller can walk the list while a device check
// replaces it. An index found in such a copy may name another record, or none, by the time it is
// used.
QList<DeviceRecord> DeviceList::records() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records;
}

DeviceRecord DeviceList::recordAt(uint index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index < uint(m_records.size()) ? m_records.at(index) : DeviceRecord {};
}

void DeviceList::replace(const QList<DeviceRecord> &records, const QString &deniedPath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Both change under one lock, but a reader fetching them in two calls may straddle a
    // replacement.
    m_records = records;
    m_deniedPath = deniedPath;
}

void DeviceList::clearCommandPath(uint index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The list may have shrunk since the caller chose its index; then nothing is cleared.
    if (index < uint(m_records.size()))
        m_records[index].commandPath.clear();
}

void DeviceList::clearNotificationPath(uint index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < uint(m_records.size()))
        m_records[index].notificationPath.clear();
}

QString DeviceList::deniedPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_deniedPath;
}
