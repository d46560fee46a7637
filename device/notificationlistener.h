// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "devicelist.h"
#include "hidapi_seam.h"

#include <QFuture>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <mutex>

// Waits for the keyboard's own reports on its notification interface, on a pool thread, for as
// long as a device is selected; each 12-byte report gives its seven lighting bytes to the callback
// (on the listener's thread). The interface is opened for one read at a time; an interface that
// no longer opens ends the listener with "Device removed".
class NotificationListener {
public:
    static constexpr int ReadTimeoutMs = 500;
    using Report = std::function<void(const QVariantList &ledType)>;

    NotificationListener(const HidApi &api, DeviceList &devices, Report report);
    ~NotificationListener();

    // Stops a running listener, then listens on record index; a record without a notification
    // path starts nothing.
    void start(uint index);
    // Clears the running flag and waits for the loop to end (within one read time-out).
    void stop();
    bool isRunning() const;

private:
    void listen(uint index);

    HidApi m_api;
    DeviceList &m_devices;
    Report m_report;
    mutable std::mutex m_mutex; // start and stop come from the pump's and the owner's threads
    QFuture<void> m_future;
    std::atomic<bool> m_listening { false };
    std::atomic<unsigned> m_started { 0 }; // released as a loop starts, for race detectors
    std::atomic<unsigned> m_ended { 0 }; // released by the loop as it ends, for the same reason
};
