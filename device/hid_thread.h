// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "devicerecords.h"
#include "hidapi_seam.h"

#include <QThread>
#include <QVariantList>

class QWidget;

// The device link: device list, command transport, the keyboard's command set and the
// notification listener. Derives from QThread for its role as the link object but is never
// started as a thread: slots run on the caller's thread, transfers on the global pool.
class Hid_Thread : public QThread {
    Q_OBJECT
public:
    explicit Hid_Thread(const HidApi &api = systemHidApi(), QObject *parent = nullptr);
    ~Hid_Thread() override;

    void setHostWindow(QWidget *window) { m_hostWindow = window; }
    QWidget *hostWindow() const { return m_hostWindow; }

    // Steps 3-5 of a device check: stop the listener, build the device list from the
    // descriptions (enumerating the first one), restart the listener on the current index.
    void replaceDevices(const QList<DeviceDescription> &descriptions);
    QList<DeviceRecord> devices() const { return m_devices; }
    uint currentDeviceIndex() const { return m_currentDevice; }

    // Stops the listener and lets a running write transfer finish; called before destruction.
    void shutdown();

public Q_SLOTS:
    void swichCurDevice(uint did);

Q_SIGNALS:
    // A notification report arrived; carries its seven lighting bytes. Emitted on the listener's
    // pool thread: connect with a queued connection.
    void notificationReceived(const QVariantList &ledType);

private:
    QList<DeviceRecord> buildDeviceList(const QList<DeviceDescription> &descriptions) const;

    HidApi m_api;
    QWidget *m_hostWindow = nullptr;
    QList<DeviceRecord> m_devices;
    uint m_currentDevice = 0;
};
