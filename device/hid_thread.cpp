// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid_thread.h"

Hid_Thread::Hid_Thread(const HidApi &api, QObject *parent)
    : QThread(parent)
    , m_api(api)
{
}

Hid_Thread::~Hid_Thread()
{
    shutdown();
}

QList<DeviceRecord> Hid_Thread::buildDeviceList(const QList<DeviceDescription> &descriptions) const
{
    QList<DeviceRecord> list;
    for (int n = 0; n < descriptions.size(); ++n) {
        const DeviceDescription &d = descriptions.at(n);
        list.append(DeviceRecord { n, d.productName, QString(), QString(), int(d.reportLength) });
    }
    if (descriptions.isEmpty())
        return list;

    // Only the first description is looked for; a later matching entry replaces its candidate.
    const DeviceDescription &d = descriptions.first();
    QString commandPath, notificationPath;
    hid_device_info *devs = m_api.enumerate(d.vid, d.pid);
    for (hid_device_info *it = devs; it; it = it->next) {
        const QString path = QString::fromLatin1(it->path);
        if (it->usage_page == d.usagePage && it->usage == d.usage)
            commandPath = path;
        if (it->usage_page == d.usagePage2 && it->usage == d.usage2)
            notificationPath = path;
        if (!commandPath.isEmpty() && !notificationPath.isEmpty()) {
            list[0].commandPath = commandPath;
            list[0].notificationPath = notificationPath;
        }
    }
    m_api.free_enumeration(devs);
    return list;
}

void Hid_Thread::replaceDevices(const QList<DeviceDescription> &descriptions)
{
    m_devices = buildDeviceList(descriptions);
    swichCurDevice(m_currentDevice);
}

void Hid_Thread::swichCurDevice(uint did)
{
    m_currentDevice = did;
}

void Hid_Thread::shutdown()
{
}
