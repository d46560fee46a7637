// SPDX-License-Identifier: GPL-3.0-or-later
#include "notificationlistener.h"
#include "devicelog.h"

#include "q5protocol.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtDebug>

#include <array>

using namespace q5protocol;

namespace {
// After a read error on an interface that still opens, wait a little before the next attempt
// instead of spinning.
constexpr int ErrorBackoffMs = 50;
} // namespace

// Nothing runs until start() is called. The report callback must not call start() or stop(): both
// wait for the loop, which is itself waiting for the callback to return.
NotificationListener::NotificationListener(const HidApi &api, DeviceList &devices, Report report)
    : m_api(api)
    , m_devices(devices)
    , m_report(std::move(report))
{
}

NotificationListener::~NotificationListener()
{
    // The loop uses this object's members through the captured pointer, so it has to end before
    // they are destroyed.
    stop();
}

void NotificationListener::start(uint index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listening.store(false, std::memory_order_release);
    // The flag may go up again only after this wait; otherwise the old loop could miss the request
    // to end and run on beside the new one.
    m_future.waitForFinished();
    m_ended.load(std::memory_order_acquire);
    m_listening.store(true, std::memory_order_release);
    if (m_devices.recordAt(index).notificationPath.isEmpty())
        return;
    m_started.fetch_add(1, std::memory_order_release);
    m_future = QtConcurrent::run(QThreadPool::globalInstance(), [this, index] { listen(index); });
}

void NotificationListener::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listening.store(false, std::memory_order_release);
    m_future.waitForFinished();
    m_ended.load(std::memory_order_acquire);
}

// Asks the future, not m_listening, which is also true after a start() that found no notification
// path. Blocks while start() or stop() waits for the loop.
bool NotificationListener::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_future.isRunning();
}

void NotificationListener::listen(uint index)
{
    m_started.load(std::memory_order_acquire);
    // Counts the end in its destructor, so both ways out of the loop, the flag and the early
    // return, are marked.
    struct EndMark {
        std::atomic<unsigned> &ended;
        ~EndMark() { ended.fetch_add(1, std::memory_order_release); }
    } endMark { m_ended };

    while (m_listening.load(std::memory_order_acquire)) {
        const QString path = m_devices.recordAt(index).notificationPath;
        hid_device *handle = path.isEmpty() ? nullptr : m_api.open_path(path.toLatin1().constData());
        if (!handle) {
            m_devices.clearNotificationPath(index);
            qCDebug(deviceLog, "Device removed");
            m_listening.store(false, std::memory_order_release);
            return;
        }
        m_api.set_nonblocking(handle, 0);
        std::array<uchar, NotificationLength> report {};
        const int got = m_api.read_timeout(handle, report.data(), report.size(), ReadTimeoutMs);
        // A time-out, an error or a shorter report is passed over without a callback.
        if (got == int(NotificationLength)) {
            QVariantList ledType;
            for (size_t i = 0; i < LedTypeLength; ++i)
                ledType.append(int(report[NotificationLedOffset + i]));
            m_report(ledType);
        }
        // Closed before the pause, so the interface is not held open while waiting.
        m_api.close(handle);
        if (got < 0)
            QThread::msleep(ErrorBackoffMs);
    }
}
