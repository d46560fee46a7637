// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid_thread.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtDebug>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

using namespace q5protocol;

namespace {

// The usual parameter bytes: four parameters, then the frame marker and a zero byte.
constexpr std::array<uchar, 7> marked(uchar p2 = 0, uchar p3 = 0, uchar p4 = 0, uchar p5 = 0)
{
    return { p2, p3, p4, p5, FrameMarker1, FrameMarker2, 0x00 };
}

// The listener holds one pool thread for as long as a device is selected and write transfers need
// another, so a one- or two-core machine's default pool would starve them.
constexpr int MinimumPoolThreads = 4;

// After a read error on an interface that still opens, wait a little before the next attempt
// instead of spinning.
constexpr int ListenerErrorBackoffMs = 50;

bool validReportLength(int length)
{
    return length > 0 && length <= Hid_Thread::MaxReportLength;
}

} // namespace

class Hid_Thread::PumpScope {
public:
    explicit PumpScope(Hid_Thread &hid)
        : m_hid(hid)
    {
        ++m_hid.m_pumpDepth;
    }
    ~PumpScope()
    {
        // Commands queued from events handled meanwhile are sent from the event loop, so the
        // caller gets its own answer without waiting for theirs.
        if (--m_hid.m_pumpDepth == 0 && m_hid.m_groupDepth == 0 && !m_hid.m_queue.isEmpty())
            m_hid.postPump();
    }

private:
    Hid_Thread &m_hid;
};

Hid_Thread::Hid_Thread(const HidApi &api, QObject *parent)
    : QThread(parent)
    , m_api(api)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    if (pool->maxThreadCount() < MinimumPoolThreads)
        pool->setMaxThreadCount(MinimumPoolThreads);
}

Hid_Thread::~Hid_Thread()
{
    shutdown();
}

// ---- device list ----------------------------------------------------------------------------

QList<DeviceRecord> Hid_Thread::buildDeviceList(const QList<DeviceDescription> &descriptions) const
{
    QList<DeviceRecord> list;
    for (int n = 0; n < descriptions.size(); ++n) {
        const DeviceDescription &d = descriptions.at(n);
        list.append(DeviceRecord { n, d.productName, QString(), QString(), int(d.reportLength) });
    }
    if (descriptions.isEmpty())
        return list;

    if (m_interfacesGiven) {
        if (givenInterfacesPresent(m_givenCommandPath, m_givenNotificationPath)) {
            list[0].commandPath = m_givenCommandPath;
            list[0].notificationPath = m_givenNotificationPath;
        }
        return list;
    }

    // Only the first description is looked for; a later matching entry replaces its candidate.
    const DeviceDescription &d = descriptions.first();
    QString commandPath, notificationPath;
    hid_device_info *devs = m_api.enumerate(d.vid, d.pid);
    for (hid_device_info *it = devs; it; it = it->next) {
        const QString path = QString::fromLatin1(it->path ? it->path : "");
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

QList<DeviceRecord> Hid_Thread::devices() const
{
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    return m_devices;
}

DeviceRecord Hid_Thread::recordAt(uint index) const
{
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    // An index outside the list behaves like a record with empty paths.
    return index < uint(m_devices.size()) ? m_devices.at(index) : DeviceRecord {};
}

void Hid_Thread::clearCommandPath(uint index)
{
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    if (index < uint(m_devices.size()))
        m_devices[index].commandPath.clear();
}

void Hid_Thread::clearNotificationPath(uint index)
{
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    if (index < uint(m_devices.size()))
        m_devices[index].notificationPath.clear();
}

void Hid_Thread::setGivenInterfaces(const QString &commandPath, const QString &notificationPath)
{
    m_interfacesGiven = true;
    m_givenCommandPath = commandPath;
    m_givenNotificationPath = notificationPath;
}

void Hid_Thread::replaceDevices(const QList<DeviceDescription> &descriptions)
{
    // A device check is one more command in the order: the ones issued before it go first, and
    // those issued while it waits for the flag are queued behind it.
    PumpScope scope(*this);
    const bool handleEvents = m_pumpDepth == 1 && m_groupDepth == 0;
    if (!m_queue.isEmpty())
        pumpThrough(m_queue.lastId(), handleEvents);
    // With the flag held no transfer is running; when a stuck transfer keeps it, the list is still
    // swapped safely under its mutex.
    const bool holdingFlag = waitForIdle(handleEvents, Clock::now() + idleWaitLimit());
    stopListener();
    const QList<DeviceRecord> fresh = buildDeviceList(descriptions);
    m_deniedPath = fresh.isEmpty() ? QString() : deniedInterfacePath(fresh.first());
    {
        std::lock_guard<std::mutex> lock(m_devicesMutex);
        m_devices = fresh;
    }
    swichCurDevice(m_currentDevice);
    if (holdingFlag)
        giveBackIdle();
}

void Hid_Thread::swichCurDevice(uint did)
{
    stopListener();
    m_currentDevice = did;
    m_listening.store(true, std::memory_order_release);
    // A record without a notification path has nothing to listen to: no task at all.
    if (recordAt(did).notificationPath.isEmpty())
        return;
    m_transferTicket.fetch_add(1, std::memory_order_release);
    m_listener = QtConcurrent::run(QThreadPool::globalInstance(), [this, did] { listen(did); });
}

void Hid_Thread::stopListener()
{
    m_listening.store(false, std::memory_order_release);
    m_listener.waitForFinished();
    m_listenerEnded.load(std::memory_order_acquire);
}

void Hid_Thread::waitForWriteTransfer()
{
    if (m_pumpDepth == 0 && !m_queue.isEmpty())
        pumpThrough(m_queue.lastId(), false);
    m_writeTransfer.waitForFinished();
    // The transfer's last act was giving the flag back under this lock.
    std::lock_guard<std::mutex> lock(m_idleMutex);
}

void Hid_Thread::shutdown()
{
    stopListener();
    waitForWriteTransfer();
}

// ---- idle flag ------------------------------------------------------------------------------

bool Hid_Thread::waitForIdle(bool handleEvents, Clock::time_point deadline)
{
    for (;;) {
        bool expected = true;
        if (m_idle.compare_exchange_strong(expected, false, std::memory_order_acquire))
            return true;
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return false;
        {
            // Sleeps at most one pass, but wakes as soon as the holder gives the flag back.
            std::unique_lock<std::mutex> lock(m_idleMutex);
            m_idleReturned.wait_for(lock,
                std::min<Clock::duration>(deadline - now, std::chrono::milliseconds(WaitForIdlePassMs)),
                [this] { return m_idle.load(std::memory_order_acquire); });
        }
        if (handleEvents)
            QCoreApplication::processEvents();
    }
}

Hid_Thread::Clock::duration Hid_Thread::idleWaitLimit() const
{
    return std::chrono::milliseconds(m_idleWaitPasses * WaitForIdlePassMs);
}

void Hid_Thread::giveBackIdle()
{
    std::lock_guard<std::mutex> lock(m_idleMutex);
    m_idle.store(true, std::memory_order_release);
    m_idleReturned.notify_all();
}

// ---- transport ------------------------------------------------------------------------------

hid_device *Hid_Thread::openCommandInterface(uint index)
{
    const QString path = recordAt(index).commandPath;
    if (path.isEmpty())
        return nullptr;
    closeCommandHandle();
    m_commandHandle = m_api.open_path(path.toLatin1().constData());
    if (!m_commandHandle) {
        clearCommandPath(index);
        return nullptr;
    }
    m_api.set_nonblocking(m_commandHandle, 0);
    return m_commandHandle;
}

hid_device *Hid_Thread::openNotificationInterface(uint index)
{
    const QString path = recordAt(index).notificationPath;
    if (m_notificationHandle) {
        m_api.close(m_notificationHandle);
        m_notificationHandle = nullptr;
    }
    if (!path.isEmpty())
        m_notificationHandle = m_api.open_path(path.toLatin1().constData());
    if (!m_notificationHandle) {
        clearNotificationPath(index);
        return nullptr;
    }
    m_api.set_nonblocking(m_notificationHandle, 0);
    return m_notificationHandle;
}

void Hid_Thread::closeCommandHandle()
{
    if (m_commandHandle) {
        m_api.close(m_commandHandle);
        m_commandHandle = nullptr;
    }
}

// The start of every transaction: a test open, then the command frame on a fresh handle and, for
// reads, the response frame on another.
bool Hid_Thread::startTransaction(uint index, bool fetchResponse)
{
    if (!openCommandInterface(index))
        return false;
    hid_device *handle = openCommandInterface(index);
    if (!handle || m_api.send_feature_report(handle, m_commandFrame.data(), m_commandFrame.size()) < 0)
        return false;
    if (!fetchResponse)
        return true;
    handle = openCommandInterface(index);
    return handle && m_api.get_feature_report(handle, m_responseFrame.data(), m_responseFrame.size()) >= 0;
}

bool Hid_Thread::transfer(uint index, int length, Direction direction)
{
    const int reportLength = recordAt(index).reportLength;
    const bool ok = [&] {
        if (!startTransaction(index, direction == Direction::FromKeyboard))
            return false;
        if (length == 0)
            return true;
        if (!validReportLength(reportLength))
            return false;
        const int chunk = std::min(length, reportLength);
        std::vector<uchar> buffer(size_t(reportLength) + 1, 0);
        for (int offset = 0; offset < length; offset += chunk) {
            hid_device *handle = openCommandInterface(index);
            if (!handle || !moveChunk(handle, direction, buffer, offset, std::min(chunk, length - offset)))
                return false;
        }
        return true;
    }();
    closeCommandHandle();
    return ok;
}

// One chunk of the data buffer: written with the leading report id and followed by the pause, or
// read with a bounded wait.
bool Hid_Thread::moveChunk(
    hid_device *handle, Direction direction, std::vector<uchar> &buffer, int offset, int count)
{
    std::fill(buffer.begin(), buffer.end(), 0);
    if (direction == Direction::ToKeyboard) {
        buffer[0] = ReportId;
        std::memcpy(buffer.data() + 1, m_dataBuffer.data() + offset, size_t(count));
        if (m_api.write(handle, buffer.data(), buffer.size()) < 0)
            return false;
        QThread::msleep(ChunkPauseMs);
        return true;
    }
    // Bounded: a keyboard that never answers must not freeze the UI thread. A report shorter than
    // the bytes it should carry fails too, instead of filling the block with zeros.
    const int got = m_api.read_timeout(handle, buffer.data(), buffer.size(), ChunkReadTimeoutMs);
    if (got < count)
        return false;
    std::memcpy(m_dataBuffer.data() + offset, buffer.data(), size_t(count));
    return true;
}

// ---- command order --------------------------------------------------------------------------

Hid_Thread::CommandGroup::CommandGroup(Hid_Thread *hid)
    : m_hid(hid)
{
    if (m_hid)
        ++m_hid->m_groupDepth;
}

Hid_Thread::CommandGroup::~CommandGroup()
{
    if (m_hid && --m_hid->m_groupDepth == 0 && m_hid->m_pumpDepth == 0 && !m_hid->m_queue.isEmpty())
        m_hid->pumpThrough(m_hid->m_queue.lastId(), true);
}

Hid_Thread::Command Hid_Thread::issue(uchar opcode, const Params &params, const char *busyMessage,
    const uchar *block, int length, const Params *prefill)
{
    auto command = std::make_shared<DeviceCommand>();
    command->issuedAt = Clock::now();
    command->busyMessage = busyMessage;
    command->frame[0] = ReportId;
    command->frame[1] = opcode;
    std::copy(params.begin(), params.end(), command->frame.begin() + 2);
    if (prefill) {
        command->response[0] = ReportId;
        command->response[1] = opcode;
        std::copy(prefill->begin(), prefill->end(), command->response.begin() + 2);
    }
    command->length = length;
    if (length > 0)
        std::memcpy(command->block.data(), block, size_t(length));

    if (const Command replaced = m_queue.append(command))
        finish(*replaced, CommandResult::Superseded);
    // A read needs its answer now: it sends what is queued ahead of it, and handles no events
    // while doing so when it was itself issued from one.
    if (command->isReading())
        pumpThrough(command->id, !isNested());
    else if (!isNested())
        pumpThrough(command->id, true);
    return command;
}

void Hid_Thread::pumpThrough(quint64 lastId, bool handleEvents)
{
    PumpScope scope(*this);
    while (!m_queue.isEmpty() && m_queue.frontId() <= lastId) {
        const quint64 head = m_queue.frontId();
        const Clock::time_point since = std::max(m_queue.front()->issuedAt, m_lastProgress);
        if (!waitForIdle(handleEvents, since + idleWaitLimit())) {
            // A read issued from an event handled meanwhile may have sent the head already; then
            // the new head waits in its turn.
            if (m_queue.frontId() == head) {
                const Command dropped = m_queue.takeFront();
                qDebug("%s", dropped->busyMessage);
                finish(*dropped, CommandResult::Busy);
            }
            continue;
        }
        if (m_queue.isEmpty() || m_queue.frontId() > lastId) {
            giveBackIdle();
            break;
        }
        execute(m_queue.takeFront());
    }
}

void Hid_Thread::postPump()
{
    if (m_pumpPosted)
        return;
    m_pumpPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pumpPosted = false;
            if (!isNested() && !m_queue.isEmpty())
                pumpThrough(m_queue.lastId(), true);
        },
        Qt::QueuedConnection);
}

void Hid_Thread::execute(const Command &command)
{
    m_lastProgress = Clock::now();
    m_commandFrame = command->frame;
    if (command->length > 0)
        std::memcpy(m_dataBuffer.data(), command->block.data(), size_t(command->length));
    const uint index = m_currentDevice;
    const int length = command->length;
    if (command->isReading()) {
        m_responseFrame = command->response;
        const bool ok = transfer(index, length, Direction::FromKeyboard);
        giveBackIdle();
        command->response = m_responseFrame;
        std::memcpy(command->block.data(), m_dataBuffer.data(), size_t(length));
        finish(*command, ok ? CommandResult::Done : CommandResult::Failed);
        return;
    }
    m_sending = SendingWrite { index, length, command->id, command->opcode() };
    m_transferTicket.fetch_add(1, std::memory_order_release);
    m_writeTransfer = QtConcurrent::run(QThreadPool::globalInstance(), [this] { sendOnPool(); });
}

void Hid_Thread::sendOnPool()
{
    m_transferTicket.load(std::memory_order_acquire);
    const SendingWrite sending = m_sending;
    const bool ok = transfer(sending.index, sending.length, Direction::ToKeyboard);
    // Posted while the flag is still held, so the link cannot be gone before the post.
    QMetaObject::invokeMethod(
        this,
        [this, sending, ok] {
            Q_EMIT commandFinished(
                sending.id, sending.opcode, ok ? CommandResult::Done : CommandResult::Failed);
        },
        Qt::QueuedConnection);
    giveBackIdle();
}

void Hid_Thread::finish(DeviceCommand &command, CommandResult result)
{
    command.result = result;
    Q_EMIT commandFinished(command.id, command.opcode(), result);
}

// ---- command set ----------------------------------------------------------------------------

void Hid_Thread::sendWrite(
    const char *busyMessage, uchar opcode, const Params &params, const uchar *block, int length)
{
    issue(opcode, params, busyMessage, block, length);
}

CommandResult Hid_Thread::runRead(
    uchar opcode, const Params &params, const Params &prefill, Frame &response, uchar *block, int length)
{
    const Command command = issue(opcode, params, "cmd Failed", block, length, &prefill);
    if (command->result == CommandResult::Busy)
        return CommandResult::Busy;
    response = command->response;
    // Whatever the outcome: bytes not received keep the caller's values.
    if (length > 0)
        std::memcpy(block, command->block.data(), size_t(length));
    return command->result;
}

void Hid_Thread::hid_02H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3)
{
    sendWrite("cmd Failed 02", SetKeyboardOption, marked(byte1, byte2, byte3));
}

void Hid_Thread::hid_04H_SetButtonSensitivity(uchar sens1)
{
    sendWrite("cmd Failed 04", SetButtonSensitivity, marked(sens1));
}

void Hid_Thread::hid_08H_SetLEDType(
    uchar type, uchar brightness, uchar speed, uchar direction, uchar color, uchar bl0, uchar bl1)
{
    sendWrite("cmd Failed 08", SetLedType, { type, brightness, speed, direction, color, bl0, bl1 });
}

void Hid_Thread::hid_09H_StopMacroSending()
{
    sendWrite(
        "cmd Failed 09", StopMacroSending, marked(StopMacroGuard[0], StopMacroGuard[1], StopMacroGuard[2]));
}

void Hid_Thread::hid_0CH_SetKeyMatrix_1(uchar *src128)
{
    if (src128)
        sendWrite("cmd Failed 0C", SetKeyMatrix1, marked(), src128, 128);
}

void Hid_Thread::hid_0DH_SetKeyMatrix_2(uchar *src128)
{
    if (src128)
        sendWrite("cmd Failed 0D", SetKeyMatrix2, marked(), src128, 128);
}

void Hid_Thread::hid_0FH_SetISPBootLoader()
{
    Params guard;
    std::copy(BootLoaderGuard.begin(), BootLoaderGuard.end(), guard.begin());
    sendWrite("cmd Failed 0F", SetIspBootLoader, guard);
}

void Hid_Thread::hid_10H_SetMacroKey(uchar macroId, uchar *src128)
{
    if (src128)
        sendWrite("cmd Failed 10", SetMacroKey, marked(0, macroId), src128, 128);
}

void Hid_Thread::hid_12H_SetUserPicture(uchar index, uchar colorIndex, uchar *src128)
{
    if (src128)
        sendWrite("cmd Failed 12", SetUserPicture, marked(0, index, colorIndex), src128, 128);
}

void Hid_Thread::hid_13H_SetRecoveryData()
{
    sendWrite("cmd Failed 13", SetRecoveryData, marked(RecoveryParam1, RecoveryParam2));
}

void Hid_Thread::hid_21H_SetCurrentProfile(uchar profileId)
{
    sendWrite("cmd Failed 21", SetCurrentProfile, marked(profileId));
}

void Hid_Thread::hid_30H_SetSevenColor(uchar *src64)
{
    if (src64)
        sendWrite("cmd Failed 30", SetSevenColor, marked(), src64, 64);
}

void Hid_Thread::hid_80H_GetFWVersion(ushort &version, uchar &mode_UsUk)
{
    Frame response {};
    if (runRead(GetFwVersion, marked(), marked(), response) != CommandResult::Done)
        return;
    version = ushort(response[2] * 256 + response[3]);
    mode_UsUk = (response[4] >> 1) & 3;
}

void Hid_Thread::hid_82H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3)
{
    // Taken from the response whatever the outcome: a failed transfer returns the pre-fill.
    Frame response {};
    if (runRead(GetKeyboardOption, marked(), marked(byte1, byte2, byte3), response) == CommandResult::Busy)
        return;
    byte1 = response[2];
    byte2 = response[3];
    byte3 = response[4];
}

void Hid_Thread::hid_84H_GetButtonSensitivity(uchar &sens1)
{
    Frame response {};
    if (runRead(GetButtonSensitivity, marked(), marked(sens1), response) == CommandResult::Busy)
        return;
    sens1 = response[2];
}

bool Hid_Thread::hid_88H_GetLEDType(
    uchar &type, uchar &brightness, uchar &speed, uchar &direction, uchar &color, uchar &bl0, uchar &bl1)
{
    Frame response {};
    const CommandResult outcome
        = runRead(GetLedType, marked(), { type, brightness, speed, direction, color, bl0, bl1 }, response);
    if (outcome == CommandResult::Busy)
        return false;
    uchar *outputs[] = { &type, &brightness, &speed, &direction, &color, &bl0, &bl1 };
    for (size_t i = 0; i < std::size(outputs); ++i)
        *outputs[i] = response[2 + i];
    return outcome == CommandResult::Done;
}

void Hid_Thread::hid_8CH_GetKeyMatrix_1(uchar *src128)
{
    Frame response {};
    if (src128)
        runRead(GetKeyMatrix1, marked(), marked(), response, src128, 128);
}

void Hid_Thread::hid_8DH_GetKeyMatrix_2(uchar *src128)
{
    Frame response {};
    if (src128)
        runRead(GetKeyMatrix2, marked(), marked(), response, src128, 128);
}

void Hid_Thread::hid_90H_GetMacroKey(uchar macroId, uchar *src128)
{
    Frame response {};
    if (src128)
        runRead(GetMacroKey, marked(0, macroId), marked(0, macroId), response, src128, 128);
}

void Hid_Thread::hid_92H_GetUserPicture(uchar index, uchar colorIndex, uchar *src128)
{
    Frame response {};
    if (src128)
        runRead(GetUserPicture, marked(0, index, colorIndex), marked(0, index, colorIndex), response, src128,
            128);
}

bool Hid_Thread::hid_A1H_GetCurrentProfile(uchar &profileId)
{
    // The pre-fill is the frame itself, so a failed transfer gives profile 0.
    Frame response {};
    const CommandResult result = runRead(GetCurrentProfile, marked(), marked(), response);
    if (result == CommandResult::Busy)
        return false;
    profileId = response[2];
    return result == CommandResult::Done;
}

bool Hid_Thread::hid_B0H_GetSevenColor(uchar *src64)
{
    Frame response {};
    return src64 && runRead(GetSevenColor, marked(), marked(), response, src64, 64) == CommandResult::Done;
}

// ---- notification listener ------------------------------------------------------------------

void Hid_Thread::listen(uint index)
{
    m_transferTicket.load(std::memory_order_acquire);
    struct EndMark {
        std::atomic<unsigned> &ended;
        ~EndMark() { ended.fetch_add(1, std::memory_order_release); }
    } endMark { m_listenerEnded };

    if (recordAt(index).notificationPath.isEmpty())
        return;
    while (m_listening.load(std::memory_order_acquire)) {
        hid_device *handle = openNotificationInterface(index);
        if (!handle) {
            qDebug("Device removed");
            m_listening.store(false, std::memory_order_release);
            return;
        }
        std::array<uchar, NotificationLength> report {};
        const int got = m_api.read_timeout(handle, report.data(), report.size(), NotificationTimeoutMs);
        if (got == int(NotificationLength)) {
            QVariantList ledType;
            for (size_t i = 0; i < LedTypeLength; ++i)
                ledType.append(int(report[NotificationLedOffset + i]));
            Q_EMIT notificationReceived(ledType);
        }
        m_api.close(handle);
        m_notificationHandle = nullptr;
        if (got < 0)
            QThread::msleep(ListenerErrorBackoffMs);
    }
}
