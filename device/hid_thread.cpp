// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid_thread.h"
#include "devicelog.h"

#include <QThreadPool>

#include <algorithm>
#include <cstring>

using namespace q5protocol;

namespace {

// The usual parameter bytes: four parameters, then the frame marker and a zero byte.
constexpr std::array<uchar, 7> marked(uchar p2 = 0, uchar p3 = 0, uchar p4 = 0, uchar p5 = 0)
{
    return { p2, p3, p4, p5, FrameMarker1, FrameMarker2, 0x00 };
}

// The listener holds one pool thread for as long as a device is selected; a one- or two-core
// machine's default pool would leave nothing for anyone else.
constexpr int MinimumPoolThreads = 4;

// Block length of each reading command.
int readLength(uchar opcode)
{
    switch (opcode) {
    case GetKeyMatrix1:
    case GetKeyMatrix2:
    case GetMacroKey:
    case GetUserPicture:
        return 128;
    case GetSevenColor:
        return 64;
    default:
        return 0;
    }
}

} // namespace

Hid_Thread::Hid_Thread(const HidApi &api, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_transport(api, m_devices)
    , m_listener(api, m_devices,
          [this](const QVariantList &ledType) {
              {
                  std::lock_guard<std::mutex> lock(m_mirrorMutex);
                  m_mirror.takeNotification(ledType);
              }
              Q_EMIT notificationReceived(ledType);
          })
    , m_pump([this](DeviceCommand &command) { return execute(command); },
          [this](const Command &command) { finished(command); })
{
    QThreadPool *pool = QThreadPool::globalInstance();
    if (pool->maxThreadCount() < MinimumPoolThreads)
        pool->setMaxThreadCount(MinimumPoolThreads);
    m_overdueWatch.setInterval(WaitForIdlePassMs * 4);
    connect(&m_overdueWatch, &QTimer::timeout, this, [this] {
        m_pump.dropOverdue();
        if (!m_pump.hasWaiting())
            m_overdueWatch.stop();
    });
}

Hid_Thread::~Hid_Thread()
{
    shutdown();
}

void Hid_Thread::shutdown()
{
    m_pump.drain();
    m_listener.stop();
}

bool Hid_Thread::isIdle() const
{
    return m_transport.isIdle() && !m_pump.hasWork();
}

bool Hid_Thread::isWriting() const
{
    return m_pump.hasPending(
        [](const DeviceCommand &command) { return !command.isReading() && !command.isJob(); });
}

void Hid_Thread::setIdleWaitPasses(int passes)
{
    m_pump.setWaitLimit(std::chrono::milliseconds(passes * WaitForIdlePassMs));
}

KeyboardMirror Hid_Thread::mirror() const
{
    // The pending commands first: one that ends meanwhile is then in both, and taking a write twice
    // leaves what taking it once does.
    const std::vector<Command> pending = m_pump.pending();
    KeyboardMirror copy;
    {
        std::lock_guard<std::mutex> lock(m_mirrorMutex);
        copy = m_mirror.unshared();
    }
    for (const Command &command : pending) {
        if (!command->isReading())
            copy.take(*command);
    }
    return copy;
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

void Hid_Thread::setGivenInterfaces(const QString &commandPath, const QString &notificationPath)
{
    m_interfacesGiven = true;
    m_givenCommandPath = commandPath;
    m_givenNotificationPath = notificationPath;
}

void Hid_Thread::runJob(std::function<void()> job, bool wait)
{
    auto command = std::make_shared<DeviceCommand>();
    command->issuedAt = CommandPump::Clock::now();
    command->busyMessage = "cmd Failed";
    command->job = std::move(job);
    m_pump.append(command, m_groupDepth == 0);
    if (wait)
        m_pump.waitFor(command);
}

void Hid_Thread::checkDevices(const QList<DeviceDescription> &descriptions)
{
    runJob(
        [this, descriptions] {
            rebuildDevices(descriptions);
            QMetaObject::invokeMethod(this, &Hid_Thread::devicesChecked, Qt::QueuedConnection);
        },
        false);
}

void Hid_Thread::replaceDevices(const QList<DeviceDescription> &descriptions)
{
    runJob([this, descriptions] { rebuildDevices(descriptions); }, true);
}

// In the pump's turn, so no transfer sees the list change.
void Hid_Thread::rebuildDevices(const QList<DeviceDescription> &descriptions)
{
    m_listener.stop();
    const QList<DeviceRecord> fresh = buildDeviceList(descriptions);
    const uint current = currentDeviceIndex();
    // Another node, or none: whatever the link knew of the keyboard may no longer hold.
    if (fresh.value(int(current)).commandPath != m_devices.recordAt(current).commandPath) {
        std::lock_guard<std::mutex> lock(m_mirrorMutex);
        m_mirror.clear();
    }
    m_devices.replace(fresh, fresh.isEmpty() ? QString() : deniedInterfacePath(fresh.first()));
    if (m_listens.load(std::memory_order_acquire))
        m_listener.start(current);
}

void Hid_Thread::swichCurDevice(uint did)
{
    m_currentDevice.store(did, std::memory_order_release);
    runJob(
        [this, did] {
            if (m_listens.load(std::memory_order_acquire))
                m_listener.start(did);
        },
        false);
}

// ---- commands -------------------------------------------------------------------------------

Hid_Thread::CommandGroup::CommandGroup(Hid_Thread *hid)
    : m_hid(hid)
{
    if (m_hid)
        ++m_hid->m_groupDepth;
}

Hid_Thread::CommandGroup::~CommandGroup()
{
    if (m_hid && --m_hid->m_groupDepth == 0)
        m_hid->m_pump.releaseThrough(m_hid->m_pump.lastId());
}

Hid_Thread::Command Hid_Thread::makeCommand(uchar opcode, const Params &params, const char *busyMessage,
    const uchar *block, int length, const Params *prefill) const
{
    auto command = std::make_shared<DeviceCommand>();
    command->issuedAt = CommandPump::Clock::now();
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
    if (length > 0 && block)
        std::memcpy(command->block.data(), block, size_t(length));
    return command;
}

void Hid_Thread::issue(const Command &command)
{
    m_pump.append(command, m_groupDepth == 0);
    if (!m_overdueWatch.isActive() && thread() == QThread::currentThread())
        m_overdueWatch.start();
}

CommandResult Hid_Thread::execute(DeviceCommand &command)
{
    if (command.isJob()) {
        command.job();
        return CommandResult::Done;
    }
    const uint index = currentDeviceIndex();
    // Beside one-shot actions on the same keyboard: each command takes its turn on the node, so
    // their frames and ours never mix.
    NodeLock turn;
    if (m_takesTurns.load(std::memory_order_acquire)
        && !turn.acquire(m_devices.recordAt(index).commandPath, WaitForIdlePasses * WaitForIdlePassMs)) {
        qCDebug(deviceLog, "%s", command.busyMessage);
        return CommandResult::Busy;
    }
    const bool ok = m_transport.run(index, command);
    std::lock_guard<std::mutex> lock(m_mirrorMutex);
    if (ok)
        m_mirror.take(command);
    else if (command.isReading())
        m_mirror.forget(command);
    return ok ? CommandResult::Done : CommandResult::Failed;
}

void Hid_Thread::finished(const Command &command)
{
    if (command->isJob())
        return;
    Outcome outcome { command->id, command->opcode(), command->result, command->isReading(), {} };
    if (outcome.reading) {
        outcome.answer
            = QByteArray(reinterpret_cast<const char *>(command->response.data() + 2), int(FrameLength - 2));
        outcome.answer.append(reinterpret_cast<const char *>(command->block.data()), command->length);
    }
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(m_outcomesMutex);
        post = m_outcomes.empty();
        m_outcomes.push_back(std::move(outcome));
    }
    // One posted call takes every outcome that came meanwhile, in order.
    if (post)
        QMetaObject::invokeMethod(this, "deliverOutcomes", Qt::QueuedConnection);
}

void Hid_Thread::deliverOutcomes()
{
    std::vector<Outcome> outcomes;
    {
        std::lock_guard<std::mutex> lock(m_outcomesMutex);
        outcomes.swap(m_outcomes);
    }
    for (const Outcome &o : outcomes) {
        Q_EMIT commandFinished(o.id, o.opcode, o.result);
        if (o.reading)
            Q_EMIT readAnswered(o.id, o.opcode, o.result, o.answer);
    }
}

quint64 Hid_Thread::requestRead(uchar opcode, uchar param1, uchar param2)
{
    if (!isReadingOpcode(opcode))
        return 0;
    const Params params = marked(0, param1, param2);
    const Command command = makeCommand(opcode, params, "cmd Failed", nullptr, readLength(opcode), &params);
    issue(command);
    return command->id;
}

void Hid_Thread::sendWrite(
    const char *busyMessage, uchar opcode, const Params &params, const uchar *block, int length)
{
    issue(makeCommand(opcode, params, busyMessage, block, length));
}

CommandResult Hid_Thread::runRead(
    uchar opcode, const Params &params, const Params &prefill, Frame &response, uchar *block, int length)
{
    const Command command = makeCommand(opcode, params, "cmd Failed", block, length, &prefill);
    issue(command);
    m_pump.waitFor(command);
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
