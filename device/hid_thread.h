// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commandpump.h"
#include "devicelist.h"
#include "hidapi_seam.h"
#include "hidtransport.h"
#include "keyboardmirror.h"
#include "nodelock.h"
#include "notificationlistener.h"
#include "q5protocol.h"

#include <QObject>
#include <QTimer>
#include <QVariantList>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The device link: device list, the keyboard's command set, the copy of its memory and the
// notification listener, over the transport and the command pump.
//
// Commands reach the keyboard strictly in call order, one at a time, on the pump's thread; the
// caller never handles events while a command waits. A writing command (opcode below 80H) returns
// at once. A reading command's slot blocks its caller until the answer is in (for callers that may
// wait: the command line, tests); the window never calls those: it asks with requestRead() and
// takes the answer from readAnswered, and reads what the keyboard holds from mirror(). A queued
// block upload is replaced by a later upload of the same block. A command that waits past
// WaitForIdlePasses x WaitForIdlePassMs (about 2 s) for the link ends Busy, unsent.
class Hid_Thread : public QObject {
    Q_OBJECT
public:
    static constexpr int WaitForIdlePasses = 255;
    static constexpr int WaitForIdlePassMs = 8;
    static constexpr int ChunkPauseMs = HidTransport::ChunkPauseMs;
    static constexpr int ChunkReadTimeoutMs = HidTransport::ChunkReadTimeoutMs;
    static constexpr int NotificationTimeoutMs = NotificationListener::ReadTimeoutMs;
    static constexpr int MaxReportLength = 4096; // hidraw's largest report

    explicit Hid_Thread(const HidApi &api = systemHidApi(), QObject *parent = nullptr);
    ~Hid_Thread() override;

    // The commands issued while a group is open are released to the keyboard together when it
    // closes, in order (the four planes of a picture, the two key matrix halves). A null link makes
    // an empty group.
    class CommandGroup {
    public:
        explicit CommandGroup(Hid_Thread *hid);
        ~CommandGroup();
        CommandGroup(const CommandGroup &) = delete;
        CommandGroup &operator=(const CommandGroup &) = delete;

    private:
        Hid_Thread *m_hid;
    };

    // A device check, in its turn after the commands issued before it: stop the listener, build the
    // device list from the descriptions (enumerating the first one), restart the listener on the
    // current index. checkDevices returns at once and signals devicesChecked; replaceDevices blocks
    // its caller until the list is there.
    void checkDevices(const QList<DeviceDescription> &descriptions);
    void replaceDevices(const QList<DeviceDescription> &descriptions);
    QList<DeviceRecord> devices() const { return m_devices.records(); }
    uint currentDeviceIndex() const { return m_currentDevice.load(std::memory_order_acquire); }
    // Nodes to use as the first description's two interfaces instead of enumerating; a device check
    // finds the keyboard when the given nodes exist. An empty notification path: commands only.
    void setGivenInterfaces(const QString &commandPath, const QString &notificationPath);
    // An interface node of the first record that exists but may not be opened for lack of
    // permission, as the last device check found it; empty when there is none.
    QString deniedPath() const { return m_devices.deniedPath(); }

    // Sends what was issued, stops the listener; called before destruction.
    void shutdown();
    // Clears the listener's running flag and waits for it to end (within one read time-out).
    void stopListener() { m_listener.stop(); }
    // Whether device checks and swichCurDevice start the listener (they do by default); a program
    // that has no use for the keyboard's notifications never opens that interface.
    void setListens(bool listens) { m_listens.store(listens, std::memory_order_release); }
    bool isListenerRunning() const { return m_listener.isRunning(); }

    // Each command waits for the advisory lock on the command node (see NodeLock) before it is sent,
    // so programs that hold it for a whole action (the one-shot actions) are not interrupted.
    void setTakesTurns(bool takes) { m_takesTurns.store(takes, std::memory_order_release); }
    // True while no command runs on the keyboard.
    bool isIdle() const;
    // True while a writing command waits or runs (what the keyboard is being sent; reads don't count).
    bool isWriting() const;
    // How many 8 ms passes a command may wait for the link (255 by default). Tests lower it so
    // that a busy link shows without two-second waits.
    void setIdleWaitPasses(int passes);
    // Blocks until every command issued has ended. Handles no events; not for the UI thread.
    void waitForWriteTransfer() { m_pump.drain(); }
    // Commands issued but not yet sent.
    bool hasQueuedCommands() const { return m_pump.hasWaiting(); }
    // Id of the last command issued (commandFinished reports it); 0 before the first.
    quint64 lastCommandId() const { return m_pump.lastId(); }

    // What the keyboard holds once every command issued so far is through, as far as the link
    // knows: its answers, the commands it took, and those still waiting.
    KeyboardMirror mirror() const;
    // Queues a reading command without waiting; its answer comes with readAnswered (and the mirror
    // takes it). Returns the command's id.
    quint64 requestRead(uchar opcode, uchar param1 = 0, uchar param2 = 0);

public Q_SLOTS:
    // Selects the device record whose listener runs, in its turn; returns at once.
    void swichCurDevice(uint did);

    // Writing commands: the slot copies the block and returns at once.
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

    // Reading commands: block the caller until answered; outputs follow the failure rules of each.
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
    // The outcome of a command, on the link's thread, once it has ended.
    void commandFinished(quint64 id, uchar opcode, CommandResult result);
    // A reading command's answer, on the link's thread, after its commandFinished: response frame
    // bytes 2 ... 8, then the block.
    void readAnswered(quint64 id, uchar opcode, CommandResult result, const QByteArray &answer);
    // A device check of checkDevices has ended: devices() and deniedPath() are fresh.
    void devicesChecked();

private Q_SLOTS:
    // Emits the outcomes the pump's thread left, on the link's thread.
    void deliverOutcomes();

private:
    struct Outcome {
        quint64 id;
        uchar opcode;
        CommandResult result;
        bool reading;
        QByteArray answer;
    };
    using Frame = DeviceCommand::Frame;
    using Params = std::array<uchar, q5protocol::FrameLength - 2>;
    using Command = CommandQueue::Command;

    Command makeCommand(uchar opcode, const Params &params, const char *busyMessage,
        const uchar *block = nullptr, int length = 0, const Params *prefill = nullptr) const;
    void issue(const Command &command);
    void runJob(std::function<void()> job, bool wait);
    void rebuildDevices(const QList<DeviceDescription> &descriptions);
    QList<DeviceRecord> buildDeviceList(const QList<DeviceDescription> &descriptions) const;
    // On the pump's thread.
    CommandResult execute(DeviceCommand &command);
    // On whichever thread ended the command.
    void finished(const Command &command);

    void sendWrite(const char *busyMessage, uchar opcode, const Params &params, const uchar *block = nullptr,
        int length = 0);
    // Busy when the command was dropped; the outputs are then untouched. Otherwise response holds
    // the response frame and block (when given) the block, with the caller's bytes where nothing
    // was received.
    CommandResult runRead(uchar opcode, const Params &params, const Params &prefill, Frame &response,
        uchar *block = nullptr, int length = 0);

    HidApi m_api;
    bool m_interfacesGiven = false;
    QString m_givenCommandPath;
    QString m_givenNotificationPath;
    DeviceList m_devices;
    std::atomic<uint> m_currentDevice { 0 };
    std::atomic<bool> m_takesTurns { false };
    std::atomic<bool> m_listens { true };

    mutable std::mutex m_mirrorMutex;
    KeyboardMirror m_mirror; // what the keyboard took and answered

    std::mutex m_outcomesMutex;
    std::vector<Outcome> m_outcomes; // ended, not yet delivered
    int m_groupDepth = 0; // owner's thread only
    QTimer m_overdueWatch; // drops commands past the wait limit while a transfer hangs
    HidTransport m_transport;
    NotificationListener m_listener;
    CommandPump m_pump; // last: its thread uses everything above
};
