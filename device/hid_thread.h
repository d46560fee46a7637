// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commandqueue.h"
#include "devicerecords.h"
#include "hidapi_seam.h"
#include "q5protocol.h"

#include <QFuture>
#include <QThread>
#include <QVariantList>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

// The device link: device list, command transport, the keyboard's command set and the
// notification listener. Derives from QThread for its role as the link object but is never
// started as a thread: slots run on the caller's thread, transfers on the global pool.
//
// Every command first takes the idle flag (waiting up to about 2 s while UI events are
// processed); the transfer gives it back when it ends, on every path. Writing commands
// (opcodes below 80H) return once their transfer is launched on the global pool; reading
// commands run their transfer on the calling thread.
//
// Commands reach the keyboard strictly in call order and never nest: one issued from an event
// handled while another waits for the flag is queued behind it instead of starting a wait of its
// own. A queued write returns at once and is sent when its turn comes (a reading command, which
// needs its answer, sends the ones ahead of it and then itself, without handling events). A
// queued block upload is replaced by a later upload of the same block.
class Hid_Thread : public QThread {
    Q_OBJECT
public:
    static constexpr int WaitForIdlePasses = 255;
    static constexpr int WaitForIdlePassMs = 8;
    static constexpr int ChunkPauseMs = 8; // after every written chunk
    static constexpr int ChunkReadTimeoutMs = 1000; // a read chunk that takes longer fails the transfer
    static constexpr int NotificationTimeoutMs = 500;
    static constexpr int MaxReportLength = 4096; // hidraw's largest report

    explicit Hid_Thread(const HidApi &api = systemHidApi(), QObject *parent = nullptr);
    ~Hid_Thread() override;

    // The commands issued while a group is open are queued together and sent in order, so no
    // command issued from an event handled meanwhile can land between them (the four planes of a
    // picture, the two key matrix halves). A null link makes an empty group.
    class CommandGroup {
    public:
        explicit CommandGroup(Hid_Thread *hid);
        ~CommandGroup();
        CommandGroup(const CommandGroup &) = delete;
        CommandGroup &operator=(const CommandGroup &) = delete;

    private:
        Hid_Thread *m_hid;
    };

    // Steps 3-5 of a device check: stop the listener, build the device list from the
    // descriptions (enumerating the first one), restart the listener on the current index.
    // Holds the idle flag meanwhile, so no transfer sees the list change.
    void replaceDevices(const QList<DeviceDescription> &descriptions);
    QList<DeviceRecord> devices() const;
    uint currentDeviceIndex() const { return m_currentDevice; }
    // Nodes to use as the first description's two interfaces instead of enumerating; a device check
    // finds the keyboard when the given nodes exist. An empty notification path: commands only.
    void setGivenInterfaces(const QString &commandPath, const QString &notificationPath);
    // An interface node of the first record that exists but may not be opened for lack of
    // permission, as the last device check found it; empty when there is none.
    QString deniedPath() const { return m_deniedPath; }

    // Stops the listener and lets a running write transfer finish; called before destruction.
    void shutdown();
    // Clears the listener's running flag and waits for it to end (within one read time-out).
    void stopListener();
    bool isListenerRunning() const { return m_listener.isRunning(); }

    // True while no transaction holds the idle flag.
    bool isIdle() const { return m_idle.load(std::memory_order_acquire); }
    // How many passes of up to 8 ms a command waits for the idle flag (255 by default). Tests
    // lower it so that a busy link shows without two-second waits.
    void setIdleWaitPasses(int passes) { m_idleWaitPasses = passes; }
    // Sends the queued commands and blocks until the last write transfer has ended.
    void waitForWriteTransfer();
    // Commands issued but not yet sent.
    bool hasQueuedCommands() const { return !m_queue.isEmpty(); }
    // Id of the last command issued (commandFinished reports it); 0 before the first.
    quint64 lastCommandId() const { return m_queue.lastId(); }

public Q_SLOTS:
    void swichCurDevice(uint did);

    // Writing commands: the slot copies the block and returns once the transfer is launched.
    void hid_02H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3);
    void hid_04H_SetButtonSensitivity(uchar sens1);
    void hid_08H_SetLEDType(
        uchar type, uchar brightness, uchar speed, uchar direction, uchar color, uchar bl0, uchar bl1);
    void hid_09H_StopMacroSending();
    void hid_0CH_SetKeyMatrix_1(uchar *src128);
    void hid_0DH_SetKeyMatrix_2(uchar *src128);
    void hid_0FH_SetISPBootLoader();
    void hid_10H_SetMacroKey(uchar macroId, uchar *src128);
    void hid_12H_SetUserPicture(uchar index, uchar colorIndex, uchar *src128);
    void hid_13H_SetRecoveryData();
    void hid_21H_SetCurrentProfile(uchar profileId);
    void hid_30H_SetSevenColor(uchar *src64);

    // Reading commands: run on the calling thread; outputs follow the failure rules of each.
    void hid_80H_GetFWVersion(ushort &version, uchar &mode_UsUk);
    void hid_82H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3);
    void hid_84H_GetButtonSensitivity(uchar &sens1);
    bool hid_88H_GetLEDType(
        uchar &type, uchar &brightness, uchar &speed, uchar &direction, uchar &color, uchar &bl0, uchar &bl1);
    void hid_8CH_GetKeyMatrix_1(uchar *src128);
    void hid_8DH_GetKeyMatrix_2(uchar *src128);
    void hid_90H_GetMacroKey(uchar macroId, uchar *src128);
    void hid_92H_GetUserPicture(uchar index, uchar colorIndex, uchar *src128);
    // True when the keyboard answered; a failed transfer still gives 0, as the command always did.
    bool hid_A1H_GetCurrentProfile(uchar &profileId);
    bool hid_B0H_GetSevenColor(uchar *src64);

Q_SIGNALS:
    // A notification report arrived; carries its seven lighting bytes. Emitted on the listener's
    // pool thread: connect with a queued connection.
    void notificationReceived(const QVariantList &ledType);
    // The outcome of a command, on the link's thread: at once for a busy, replaced or reading
    // command, when its transfer ends for a writing one.
    void commandFinished(quint64 id, uchar opcode, CommandResult result);

private:
    using Frame = DeviceCommand::Frame;
    using Params = std::array<uchar, q5protocol::FrameLength - 2>;
    using Command = CommandQueue::Command;
    enum class Direction { ToKeyboard, FromKeyboard };
    // Marks a frame that runs the queue; the outermost one leaves what remains to a later pass.
    class PumpScope;

    QList<DeviceRecord> buildDeviceList(const QList<DeviceDescription> &descriptions) const;
    DeviceRecord recordAt(uint index) const;
    void clearCommandPath(uint index);
    void clearNotificationPath(uint index);

    using Clock = std::chrono::steady_clock;
    // Takes the flag, trying until the deadline; the flag is tried once more after events that
    // took longer than the time left.
    bool waitForIdle(bool handleEvents, Clock::time_point deadline);
    Clock::duration idleWaitLimit() const;
    void giveBackIdle();
    // True while this thread runs the queue or a group is open further up the stack.
    bool isNested() const { return m_pumpDepth > 0 || m_groupDepth > 0; }

    hid_device *openCommandInterface(uint index);
    hid_device *openNotificationInterface(uint index);
    void closeCommandHandle();
    // Moves the command frame and a data block of length bytes in report-length chunks; the caller
    // holds the idle flag and gives it back.
    bool transfer(uint index, int length, Direction direction);
    bool moveChunk(
        hid_device *handle, Direction direction, std::vector<uchar> &buffer, int offset, int count);
    bool startTransaction(uint index, bool fetchResponse);

    // Queues the command and, unless the queue is already being run further up the stack, runs it
    // up to this command.
    Command issue(uchar opcode, const Params &params, const char *busyMessage, const uchar *block = nullptr,
        int length = 0, const Params *prefill = nullptr);
    // Runs the queue until every command up to lastId has been sent, read or dropped as busy.
    void pumpThrough(quint64 lastId, bool handleEvents);
    void postPump();
    // With the flag held: sends a write (the transfer gives the flag back) or runs a read.
    void execute(const Command &command);
    // The pool task of a write: sends m_sending and gives the flag back.
    void sendOnPool();
    void finish(DeviceCommand &command, CommandResult result);

    void sendWrite(const char *busyMessage, uchar opcode, const Params &params, const uchar *block = nullptr,
        int length = 0);
    // Busy when the command was dropped; the outputs are then untouched. Otherwise response holds
    // the response frame and block (when given) the block, with the caller's bytes where nothing
    // was received.
    CommandResult runRead(uchar opcode, const Params &params, const Params &prefill, Frame &response,
        uchar *block = nullptr, int length = 0);

    void listen(uint index);

    HidApi m_api;
    bool m_interfacesGiven = false;
    QString m_givenCommandPath;
    QString m_givenNotificationPath;
    QString m_deniedPath; // UI thread only

    // The list is read from pool threads (transfers, listener) and written by the device check and
    // by a failed open: every access holds the mutex.
    mutable std::mutex m_devicesMutex;
    QList<DeviceRecord> m_devices;
    uint m_currentDevice = 0;

    std::atomic<bool> m_idle { true };
    // Released by the UI thread once a frame is filled, acquired by the transfer that sends it. The
    // pool's own hand-off already orders them; this makes the order visible to race detectors,
    // which do not see Qt's futex-based locks.
    std::atomic<unsigned> m_transferTicket { 0 };
    std::mutex m_idleMutex;
    std::condition_variable m_idleReturned;
    int m_idleWaitPasses = WaitForIdlePasses;

    // Guarded by the idle flag: only its holder touches them.
    hid_device *m_commandHandle = nullptr;
    Frame m_commandFrame {};
    Frame m_responseFrame {};
    std::array<uchar, q5protocol::DataBufferLength> m_dataBuffer {};
    QFuture<void> m_writeTransfer;
    struct SendingWrite {
        uint index = 0;
        int length = 0;
        quint64 id = 0;
        uchar opcode = 0;
    } m_sending;

    // UI thread only.
    CommandQueue m_queue;
    int m_pumpDepth = 0;
    // When a command last got the link: a queued command's wait counts from then (or from its
    // issue, when later), so commands behind a stuck transfer are dropped within one limit
    // together instead of one limit after another.
    Clock::time_point m_lastProgress;
    int m_groupDepth = 0;
    bool m_pumpPosted = false;

    // The listener's own handle; touched only by the listener task.
    hid_device *m_notificationHandle = nullptr;
    std::atomic<bool> m_listening { false };
    std::atomic<unsigned> m_listenerEnded { 0 }; // released by the listener as it ends, for the same reason
    QFuture<void> m_listener;
};
