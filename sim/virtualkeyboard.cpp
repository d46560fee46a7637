// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtualkeyboard.h"
#include "simlog.h"

#include "devicechangesource.h"
#include "firmware.h"
#include "q5protocol.h"
#include "unixsignals.h"

#include <QFileInfo>
#include <QThread>
#include <QtDebug>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Simulates one or more USB keyboards behind a table of hidapi-style functions, so the program can
// talk to them without hardware. The constructor loads the memory and publishes its Private in
// g_keyboard, where the vk functions, which receive no object pointer, find it. Command calls pass
// the planned faults and then reach the keyboard's Firmware, while notification reads take reports
// that sendNotification() queued. One mutex guards keyboards, handles, faults and log, and the
// condition variable wakes waiting reads and held transfers. Modelled delays are slept without the
// mutex, so the other interface keeps moving.
constexpr std::size_t NotificationQueueLength = 64; // as many as hidraw keeps per reader

// The order of the members matters: they are initialised as declared, and firmware is constructed
// from memory, so memory has to stay in front of it.
struct AttachedKeyboard {
    AttachedKeyboard(const KeyboardMemory &initial, int reportLength)
        : memory(initial)
        , firmware(memory, reportLength)
    {
    }
    KeyboardMemory memory;
    Firmware firmware;
    std::deque<QByteArray> notifications;
};

// What hid_open_path hands out: which keyboard, which interface.
struct VirtualHandle {
    int keyboard = 0;
    bool command = true;
};

// The only place that forms device paths. Enumeration, opening and the log all use it, so they
// agree: keyboard 0 gives "virtual:q5-0/command" and "virtual:q5-0/notification".
QByteArray pathOf(int keyboard, bool command)
{
    return "virtual:q5-" + QByteArray::number(keyboard) + (command ? "/command" : "/notification");
}

// Call it without the mutex, or every other thread using the keyboard would stand still for the
// duration.
void pause(std::chrono::microseconds duration)
{
    if (duration.count() > 0)
        std::this_thread::sleep_for(duration);
}

} // namespace

struct VirtualKeyboard::Private {
    VirtualKeyboard *q = nullptr;
    QString stateFile;
    Options options;

    mutable std::mutex mutex;
    std::condition_variable wake; // notifications, unplugging, releasing held transfers
    std::vector<std::unique_ptr<AttachedKeyboard>> keyboards;
    // Handles that are open now. vkOpenPath() adds them, vkClose() removes and deletes them, and
    // the destructor deletes those still open.
    std::set<const VirtualHandle *> handles;
    Faults faults;
    UsbTiming timing;
    bool held = false;
    bool plugged = true;
    bool logEnabled = false;
    QList<WireEvent> log;
    bool saveFailureReported = false;
    // Lets saveStateIfChanged() skip the write. It goes false when the first keyboard changes
    // without being saved, or when a save fails.
    bool onDisk = false; // the state file holds the first keyboard's memory as it is now

    // ---- helpers; "Locked" ones expect the mutex held ----
    void logLocked(
        const char *function, const QByteArray &path, const QByteArray &bytes, int result, int timeoutMs = -1)
    {
        if (logEnabled)
            log.append(WireEvent { function, path, bytes, result, timeoutMs });
    }

    // A hid_device pointer here is really a VirtualHandle. It is looked up by address before
    // anything is read through it, so null or a pointer that is not in the set gives null.
    const VirtualHandle *handleLocked(hid_device *dev) const
    {
        const auto *h = reinterpret_cast<const VirtualHandle *>(dev);
        return handles.count(h) ? h : nullptr;
    }

    // Only the first keyboard is backed by the state file; changes to the others stay in memory.
    // Without saveOnChange the change is just noted through onDisk, for a later
    // saveStateIfChanged().
    void saveIfChangedLocked(AttachedKeyboard &kb)
    {
        if (!kb.firmware.takeChanged() || &kb != keyboards[0].get())
            return;
        if (options.saveOnChange && !stateFile.isEmpty())
            saveStateLocked(kb);
        else
            onDisk = false;
    }

    // A failing write is told once when it first happens, and again only after one succeeded.
    bool saveStateLocked(const AttachedKeyboard &kb)
    {
        QString error;
        const bool ok = saveKeyboardMemory(stateFile, kb.memory, &error);
        if (!ok && !saveFailureReported)
            qCWarning(simLog, "Virtual keyboard: cannot write the state file: %s", qPrintable(error));
        saveFailureReported = !ok;
        onDisk = ok;
        return ok;
    }

    // Used for unplugging and plugging in alike. Either way the firmware is reset and queued
    // reports are dropped, so nothing from before the change is delivered after it, while the
    // keyboard memory stays. Waiting notification reads are woken to see the new state.
    void setPluggedLocked(bool now)
    {
        plugged = now;
        for (auto &kb : keyboards) {
            kb->firmware.reset();
            kb->notifications.clear();
        }
        wake.notify_all();
        // The device check runs on the UI thread; tell it from there.
        DeviceChangeSource *changes = q->m_changes;
        // Queued rather than emitted here, because the caller holds the mutex: a slot that called
        // isPlugged() directly would lock the same non-recursive mutex again. Qt runs the call in
        // the thread of the receiving object.
        QMetaObject::invokeMethod(
            changes, [changes] { Q_EMIT changes->deviceChanged(); }, Qt::QueuedConnection);
        VirtualKeyboard *keyboard = q;
        QMetaObject::invokeMethod(
            keyboard, [keyboard, now] { Q_EMIT keyboard->pluggedChanged(now); }, Qt::QueuedConnection);
    }

    // Every call on the command interface counts down to a planned unplug. False when the call
    // must fail because the handle is not a command handle or the keyboard is (now) gone.
    bool commandCallLocked(const VirtualHandle *h) { return h && h->command && unplugCountdownLocked(); }

    // The counter gives the number of calls that still get through. With 2, the first call leaves
    // 1, the second leaves 0, and the third unplugs the keyboard and gets false. The counter is
    // then -1, which means no unplug is planned, so a keyboard plugged back in stays.
    bool unplugCountdownLocked()
    {
        if (plugged && faults.unplugAfterCalls == 0) {
            faults.unplugAfterCalls = -1;
            setPluggedLocked(false);
        } else if (faults.unplugAfterCalls > 0) {
            --faults.unplugAfterCalls;
        }
        return plugged;
    }

    // How long one call on the command interface takes: the fault's delay plus the modelled USB
    // time of a control transfer or of one interrupt report.
    std::chrono::microseconds callTime(bool controlTransfer) const
    {
        // The lock covers only the reading of the settings; the caller sleeps after it is
        // released. A callDelayMs of 2 and a controlTransferUs of 500 give 2500 microseconds.
        std::lock_guard<std::mutex> lock(mutex);
        return std::chrono::milliseconds(faults.callDelayMs)
            + std::chrono::microseconds(
                controlTransfer ? timing.controlTransferUs : timing.interruptReportUs);
    }

    // Has no time-out. Unplugging also notifies the condition variable, but the predicate tests
    // only held, so the caller goes on waiting until releaseTransfers().
    void waitWhileHeld()
    {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return !held; });
    }
};

namespace {

// The keyboard that the vk functions serve, or null. At most one is published at a time, since the
// constructor stores its own only in place of null.
std::atomic<VirtualKeyboard::Private *> g_keyboard { nullptr };

VirtualKeyboard::Private *active()
{
    return g_keyboard.load(std::memory_order_acquire);
}

// Builds the linked list that vkFreeEnumeration() takes apart. An id of 0 matches anything, as in
// hidapi. The order is keyboard by keyboard, command interface first, so two keyboards with
// notification interfaces give four entries. An unplugged keyboard gives null and a logged count
// of 0.
hid_device_info *vkEnumerate(unsigned short vendorId, unsigned short productId)
{
    VirtualKeyboard::Private *p = active();
    if (!p)
        return nullptr;
    std::lock_guard<std::mutex> lock(p->mutex);
    const bool idsMatch = (vendorId == 0 || vendorId == VirtualKeyboard::VendorId)
        && (productId == 0 || productId == VirtualKeyboard::ProductId);
    hid_device_info *first = nullptr;
    // Points at the link to fill next, first the head and then the next field of the latest entry,
    // so appending needs no special case for an empty list.
    hid_device_info **tail = &first;
    int count = 0;
    if (p->plugged && idsMatch) {
        for (int k = 0; k < int(p->keyboards.size()); ++k) {
            for (const bool command : { true, false }) {
                if (!command && !p->options.notificationInterface)
                    continue;
                auto *info = new hid_device_info {};
                info->path = strdup(pathOf(k, command).constData());
                info->vendor_id = VirtualKeyboard::VendorId;
                info->product_id = VirtualKeyboard::ProductId;
                info->release_number = p->keyboards[size_t(k)]->memory.version;
                info->usage_page
                    = command ? VirtualKeyboard::CommandUsagePage : VirtualKeyboard::NotificationUsagePage;
                info->usage = VirtualKeyboard::InterfaceUsage;
                info->interface_number = command ? 0 : 1;
                *tail = info;
                tail = &info->next;
                ++count;
            }
        }
    }
    p->logLocked("enumerate", QByteArray(),
        QByteArray::number(vendorId, 16) + ':' + QByteArray::number(productId, 16), count);
    return first;
}

void vkFreeEnumeration(hid_device_info *devs)
{
    while (devs) {
        hid_device_info *next = devs->next;
        // The path comes from strdup() and the entry from new, so each needs its own way of being
        // freed.
        std::free(devs->path);
        delete devs;
        devs = next;
    }
}

hid_device *vkOpenPath(const char *path)
{
    VirtualKeyboard::Private *p = active();
    if (!p || !path)
        return nullptr;
    std::lock_guard<std::mutex> lock(p->mutex);
    const QByteArray wanted(path);
    VirtualHandle *handle = nullptr;
    for (int k = 0; k < int(p->keyboards.size()) && !handle; ++k) {
        for (const bool command : { true, false }) {
            if (wanted != pathOf(k, command) || (!command && !p->options.notificationInterface))
                continue;
            // Opening the command interface counts towards a planned unplug, even when
            // failCommandOpen then refuses it, because the countdown is evaluated first. Opening
            // the notification interface does not count.
            const bool opens = command ? p->unplugCountdownLocked() && !p->faults.failCommandOpen
                                       : p->plugged && !p->faults.failNotificationOpen;
            if (opens) {
                handle = new VirtualHandle { k, command };
                p->handles.insert(handle);
            }
            break;
        }
    }
    // Refused and unknown paths are logged too, with result 0.
    p->logLocked("open_path", wanted, QByteArray(), handle ? 1 : 0);
    return reinterpret_cast<hid_device *>(handle);
}

int vkSetNonblocking(hid_device *dev, int nonblock)
{
    VirtualKeyboard::Private *p = active();
    if (!p)
        return -1;
    std::lock_guard<std::mutex> lock(p->mutex);
    const VirtualHandle *h = p->handleLocked(dev);
    const int result = h && nonblock == 0 ? 0 : -1; // the link only ever asks for blocking reads
    p->logLocked("set_nonblocking", h ? pathOf(h->keyboard, h->command) : QByteArray(),
        QByteArray::number(nonblock), result);
    return result;
}

int vkSendFeatureReport(hid_device *dev, const unsigned char *data, size_t length)
{
    VirtualKeyboard::Private *p = active();
    if (!p)
        return -1;
    // The hold comes before the delay and before the lock, so a held frame has not reached the
    // firmware yet, and other threads can still lock the mutex to release it.
    p->waitWhileHeld();
    pause(p->callTime(true));
    std::lock_guard<std::mutex> lock(p->mutex);
    const VirtualHandle *h = p->handleLocked(dev);
    int result = -1;
    if (p->commandCallLocked(h) && !p->faults.failSendFeature) {
        AttachedKeyboard &kb = *p->keyboards[size_t(h->keyboard)];
        // Success returns the whole length passed in, as hidapi does; a frame the firmware rejects
        // returns -1.
        result = kb.firmware.takeCommandFrame(data, length) ? int(length) : -1;
        p->saveIfChangedLocked(kb);
    }
    p->logLocked("send_feature_report", h ? pathOf(h->keyboard, h->command) : QByteArray(),
        QByteArray(reinterpret_cast<const char *>(data), int(length)), result);
    return result;
}

int vkGetFeatureReport(hid_device *dev, unsigned char *data, size_t length)
{
    VirtualKeyboard::Private *p = active();
    if (!p)
        return -1;
    pause(p->callTime(true));
    std::lock_guard<std::mutex> lock(p->mutex);
    const VirtualHandle *h = p->handleLocked(dev);
    int result = -1;
    if (p->commandCallLocked(h) && !p->faults.failGetFeature) {
        // Like hidraw: the answer follows the report id byte and the count includes it.
        if (p->keyboards[size_t(h->keyboard)]->firmware.giveResponseFrame(data, length))
            result = int(q5protocol::FrameLength);
    }
    // The buffer is logged only on success, since after a failure it may hold nothing meaningful.
    p->logLocked("get_feature_report", h ? pathOf(h->keyboard, h->command) : QByteArray(),
        result > 0 ? QByteArray(reinterpret_cast<const char *>(data), result) : QByteArray(), result);
    return result;
}

int vkWrite(hid_device *dev, const unsigned char *data, size_t length)
{
    VirtualKeyboard::Private *p = active();
    if (!p)
        return -1;
    pause(p->callTime(false));
    std::lock_guard<std::mutex> lock(p->mutex);
    const VirtualHandle *h = p->handleLocked(dev);
    int result = -1;
    if (p->commandCallLocked(h)) {
        AttachedKeyboard &kb = *p->keyboards[size_t(h->keyboard)];
        // A planned failure hits the write that arrives while chunkIndex() equals failChunkWrite.
        // It resets the firmware and returns -1, so the block cannot simply be continued with the
        // next chunk.
        if (kb.firmware.chunkIndex() == p->faults.failChunkWrite)
            kb.firmware.reset();
        else
            result = kb.firmware.takeDataChunk(data, length) ? int(length) : -1;
        p->saveIfChangedLocked(kb);
    }
    p->logLocked("write", h ? pathOf(h->keyboard, h->command) : QByteArray(),
        QByteArray(reinterpret_cast<const char *>(data), int(length)), result);
    return result;
}

// Interrupt IN on the notification interface: the queued reports, waiting up to the time-out.
int readNotification(VirtualKeyboard::Private *p, const VirtualHandle *h, unsigned char *data, size_t length,
    int milliseconds, std::unique_lock<std::mutex> &lock)
{
    AttachedKeyboard &kb = *p->keyboards[size_t(h->keyboard)];
    const auto ready = [&] { return !kb.notifications.empty() || !p->plugged || !p->handles.count(h); };
    if (milliseconds < 0)
        p->wake.wait(lock, ready);
    else
        p->wake.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
    if (!p->plugged || !p->handles.count(h))
        return -1;
    // Still empty after the wait means that the time-out ran out, which is reported as 0 and not
    // as an error.
    if (kb.notifications.empty())
        return 0;
    const QByteArray report = kb.notifications.front();
    kb.notifications.pop_front();
    // One call consumes one whole report. If a 12-byte report is read into 8 bytes, the last 4 are
    // lost and do not turn up in the next read.
    const int n = int(std::min(length, size_t(report.size())));
    std::memcpy(data, report.constData(), size_t(n));
    return n;
}

// Interrupt IN on the command interface: the next report of the block the last frame asked for.
int readCommandChunk(
    VirtualKeyboard::Private *p, hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    pause(p->callTime(false));
    std::unique_lock<std::mutex> lock(p->mutex);
    // Looked up here again because vkReadTimeout() released the mutex and the handle may have been
    // closed in the meantime.
    const VirtualHandle *h = p->handleLocked(dev);
    int result = -1;
    bool silent = false;
    if (p->commandCallLocked(h)) {
        Firmware &firmware = p->keyboards[size_t(h->keyboard)]->firmware;
        if (firmware.chunkIndex() == p->faults.failChunkRead) {
            firmware.reset();
        } else if (p->faults.silentChunkReads) {
            silent = true;
        } else {
            result = firmware.giveDataChunk(data, length);
            silent = result == 0; // nothing asked for: the keyboard stays quiet
            // A negative shortReadBytes turns this off. With 10, a longer chunk is cut to 10
            // bytes; with 0 the read returns 0 at once, without waiting for the time-out, because
            // silent was set before.
            if (result > 0 && p->faults.shortReadBytes >= 0)
                result = std::min(result, p->faults.shortReadBytes);
        }
    }
    if (silent) {
        lock.unlock();
        if (milliseconds < 0)
            return -1; // a blocking read of nothing would never return
        // The silence lasts the full time-out, slept without the mutex. No later event cuts it
        // short.
        pause(std::chrono::milliseconds(milliseconds));
        lock.lock();
        result = 0;
    }
    p->logLocked("read_timeout", h ? pathOf(h->keyboard, h->command) : QByteArray(),
        result > 0 ? QByteArray(reinterpret_cast<const char *>(data), result) : QByteArray(), result,
        milliseconds);
    return result;
}

// Chooses by interface. An unknown handle also takes the command path, where it fails with -1 and
// is logged with an empty path.
int vkReadTimeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    VirtualKeyboard::Private *p = active();
    if (!p)
        return -1;
    std::unique_lock<std::mutex> lock(p->mutex);
    const VirtualHandle *h = p->handleLocked(dev);
    if (!h || h->command) {
        // readCommandChunk() sleeps and locks the mutex itself, so it must not be held on entry.
        lock.unlock();
        return readCommandChunk(p, dev, data, length, milliseconds);
    }
    const int result = readNotification(p, h, data, length, milliseconds, lock);
    p->logLocked("read_timeout", pathOf(h->keyboard, false),
        result > 0 ? QByteArray(reinterpret_cast<const char *>(data), result) : QByteArray(), result,
        milliseconds);
    return result;
}

int vkRead(hid_device *dev, unsigned char *data, size_t length)
{
    return vkReadTimeout(dev, data, length, -1);
}

// Null and unknown handles are ignored without a log entry. The log line comes before the delete
// because its path is read from the handle.
void vkClose(hid_device *dev)
{
    VirtualKeyboard::Private *p = active();
    if (!p)
        return;
    std::lock_guard<std::mutex> lock(p->mutex);
    const VirtualHandle *h = p->handleLocked(dev);
    if (!h)
        return;
    p->logLocked("close", pathOf(h->keyboard, h->command), QByteArray(), 0);
    p->handles.erase(h);
    delete h;
    p->wake.notify_all();
}

} // namespace

VirtualKeyboard::VirtualKeyboard(const QString &stateFile, QObject *parent)
    : VirtualKeyboard(stateFile, Options {}, parent)
{
}

VirtualKeyboard::VirtualKeyboard(const QString &stateFile, const Options &options, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
    , m_changes(new DeviceChangeSource(this))
{
    d->q = this;
    d->stateFile = stateFile;
    d->options = options;
    // At least one keyboard exists even for 0 or a negative number, so keyboards[0] can be used
    // elsewhere without a check.
    d->options.keyboards = std::max(1, options.keyboards);
    QString problems;
    const KeyboardMemory initial
        = stateFile.isEmpty() ? KeyboardMemory::factory() : loadKeyboardMemory(stateFile, &problems);
    if (!problems.isEmpty())
        qCWarning(simLog, "Virtual keyboard: ignored malformed keys in %s: %s", qPrintable(stateFile),
            qPrintable(problems));
    // A missing file or one with malformed keys counts as out of date, so the next
    // saveStateIfChanged() writes it even if the keyboard was never touched.
    d->onDisk = !stateFile.isEmpty() && problems.isEmpty() && QFileInfo::exists(stateFile);
    for (int k = 0; k < d->options.keyboards; ++k)
        d->keyboards.push_back(std::make_unique<AttachedKeyboard>(initial, d->options.reportLength));
    Private *expected = nullptr;
    // Published last, when the keyboards are complete, because other threads may call in from here
    // on. If another instance is already there, the vk functions keep serving that one.
    if (!g_keyboard.compare_exchange_strong(expected, d.get()))
        qCWarning(simLog, "Virtual keyboard: another one is active; this one stays detached");
}

VirtualKeyboard::~VirtualKeyboard()
{
    Private *mine = d.get();
    // Clears the pointer only if it is this instance, so destroying a detached keyboard leaves the
    // active one in place.
    g_keyboard.compare_exchange_strong(mine, nullptr);
    std::lock_guard<std::mutex> lock(d->mutex);
    for (const VirtualHandle *h : d->handles)
        delete h;
    d->handles.clear();
}

// The table is the same for every instance: its functions go to the keyboard in g_keyboard, which
// need not be this one.
HidApi VirtualKeyboard::hidApi() const
{
    return HidApi { vkEnumerate, vkFreeEnumeration, vkOpenPath, vkSetNonblocking, vkSendFeatureReport,
        vkGetFeatureReport, vkWrite, vkRead, vkReadTimeout, vkClose };
}

QString VirtualKeyboard::commandPath(int keyboard)
{
    return QString::fromLatin1(pathOf(keyboard, true));
}

QString VirtualKeyboard::notificationPath(int keyboard)
{
    return QString::fromLatin1(pathOf(keyboard, false));
}

// Writes even if nothing changed. Without a state file there is nothing to do, and that counts as
// success.
bool VirtualKeyboard::saveState() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->stateFile.isEmpty())
        return true;
    return d->saveStateLocked(*d->keyboards[0]);
}

bool VirtualKeyboard::saveStateIfChanged() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->stateFile.isEmpty() || d->onDisk)
        return true;
    return d->saveStateLocked(*d->keyboards[0]);
}

// Returns a copy taken under the mutex, so later transfers do not alter it. An index out of range
// throws std::out_of_range from at().
KeyboardMemory VirtualKeyboard::memory(int keyboard) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->keyboards.at(size_t(keyboard))->memory;
}

// Does not write the file, even with saveOnChange; it only marks the first keyboard as unsaved.
void VirtualKeyboard::setMemory(const KeyboardMemory &memory, int keyboard)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    AttachedKeyboard &kb = *d->keyboards.at(size_t(keyboard));
    kb.memory = memory;
    kb.firmware.reset();
    if (keyboard == 0)
        d->onDisk = false;
}

// Replaces the whole set, including what is left of an unplug countdown.
void VirtualKeyboard::setFaults(const Faults &faults)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->faults = faults;
}

void VirtualKeyboard::setUsbTiming(const UsbTiming &timing)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->timing = timing;
}

// Holds only feature reports being sent, the one call that runs waitWhileHeld(). A call already
// past that point completes.
void VirtualKeyboard::holdTransfers()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->held = true;
}

void VirtualKeyboard::releaseTransfers()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->held = false;
    d->wake.notify_all();
}

void VirtualKeyboard::setWireLogEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->logEnabled = enabled;
}

QList<VirtualKeyboard::WireEvent> VirtualKeyboard::wireLog() const
{
    // Deep copies: nothing the caller holds is shared with the log that other threads extend.
    const auto deep = [](const QByteArray &b) { return QByteArray(b.constData(), b.size()); };
    std::lock_guard<std::mutex> lock(d->mutex);
    QList<WireEvent> copy;
    copy.reserve(d->log.size());
    for (const WireEvent &e : d->log)
        copy.append(WireEvent { deep(e.function), deep(e.path), deep(e.bytes), e.result, e.timeoutMs });
    return copy;
}

void VirtualKeyboard::clearWireLog()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->log.clear();
}

// Counts from the log, so refused attempts are included, and opens made while logging was off or
// before clearWireLog() are not.
int VirtualKeyboard::openCount(const QString &path) const
{
    const QByteArray wanted = path.toLatin1();
    std::lock_guard<std::mutex> lock(d->mutex);
    int count = 0;
    for (const WireEvent &e : d->log)
        count += e.function == "open_path" && e.path == wanted;
    return count;
}

void VirtualKeyboard::sendNotification(const QByteArray &report)
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!d->plugged || !d->options.notificationInterface)
            return;
        std::deque<QByteArray> &queue = d->keyboards[0]->notifications;
        // When full, the oldest report makes room: the 65th unread one pushes out the first.
        if (queue.size() == NotificationQueueLength)
            queue.pop_front();
        queue.push_back(report);
        d->wake.notify_all();
    }
    // Emitted after the lock is released, so a directly connected slot may call back into this
    // object.
    Q_EMIT notificationQueued();
}

void VirtualKeyboard::pressLightingKey()
{
    QByteArray report;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!d->plugged)
            return;
        AttachedKeyboard &kb = *d->keyboards[0];
        report = kb.firmware.pressLightingKey();
        d->saveIfChangedLocked(kb);
    }
    // sendNotification() locks the mutex itself, so the block above has to end first. If the
    // keyboard is unplugged in between, the effect change stays and only the report is dropped.
    sendNotification(report);
}

bool VirtualKeyboard::isPlugged() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->plugged;
}

void VirtualKeyboard::setPlugged(bool plugged)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Setting the present state again does nothing: no firmware reset, no cleared queue, no
    // signals.
    if (d->plugged != plugged)
        d->setPluggedLocked(plugged);
}

void VirtualKeyboard::togglePlugged()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Reads and flips the state under one lock, so two toggles from different threads cannot both
    // act on the same old value.
    d->setPluggedLocked(!d->plugged);
}

// Call it once per keyboard. A second call would connect the slots again, and one SIGUSR2 would
// then unplug and replug at once. If instance() returns null, nothing is connected.
void VirtualKeyboard::handleUnixSignals()
{
    if (UnixSignals *process = UnixSignals::instance()) {
        connect(process, &UnixSignals::user1, this, &VirtualKeyboard::pressLightingKey);
        connect(process, &UnixSignals::user2, this, &VirtualKeyboard::togglePlugged);
    }
}

// Uses the same ids and usage pages that vkEnumerate() reports, so a search by this description
// finds the virtual keyboard.
DeviceDescription VirtualKeyboard::description(quint32 reportLength)
{
    DeviceDescription d;
    d.vid = VendorId;
    d.pid = ProductId;
    d.usagePage = CommandUsagePage;
    d.usage = InterfaceUsage;
    d.usagePage2 = NotificationUsagePage;
    d.usage2 = InterfaceUsage;
    d.productName = QStringLiteral("Q5");
    d.reportLength = reportLength;
    return d;
}
