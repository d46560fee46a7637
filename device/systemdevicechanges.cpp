// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemdevicechanges.h"
#include "devicelog.h"

#include "devicechangesource.h"

#include <QSocketNotifier>
#include <QtDebug>

#include <libudev.h>

namespace {

// A libudev monitor on the hidraw subsystem. Any event there (add, remove, change) may concern
// the keyboard; the device check decides.
class UdevDeviceChangeSource : public DeviceChangeSource {
public:
    UdevDeviceChangeSource(udev *context, udev_monitor *monitor, QObject *parent)
        : DeviceChangeSource(parent)
        , m_udev(context)
        , m_monitor(monitor)
        , m_notifier(udev_monitor_get_fd(monitor), QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &UdevDeviceChangeSource::drain);
    }

    ~UdevDeviceChangeSource() override
    {
        m_notifier.setEnabled(false);
        udev_monitor_unref(m_monitor);
        udev_unref(m_udev);
    }

private:
    void drain()
    {
        // The socket is non-blocking: take every queued event, then tell once.
        bool any = false;
        while (udev_device *device = udev_monitor_receive_device(m_monitor)) {
            udev_device_unref(device);
            any = true;
        }
        if (any)
            Q_EMIT deviceChanged();
    }

    udev *m_udev;
    udev_monitor *m_monitor;
    QSocketNotifier m_notifier;
};

} // namespace

DeviceChangeSource *createSystemDeviceChangeSource(QObject *parent)
{
    udev *context = udev_new();
    udev_monitor *monitor = context ? udev_monitor_new_from_netlink(context, "udev") : nullptr;
    if (monitor && udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) >= 0
        && udev_monitor_enable_receiving(monitor) >= 0 && udev_monitor_get_fd(monitor) >= 0)
        return new UdevDeviceChangeSource(context, monitor, parent);

    // Without udev (containers, some CI machines) plugging is noticed only at the next start.
    qCDebug(deviceLog, "udev is not available: device changes are not watched");
    if (monitor)
        udev_monitor_unref(monitor);
    if (context)
        udev_unref(context);
    return new DeviceChangeSource(parent);
}
