// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "devicerecords.h"
#include "hidapi_seam.h"
#include "q5protocol.h"

#include <QFuture>
#include <QThread>
#include <QVariantList>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>

class QWidget;

// The device link: device list, command transport, the keyboard's command set and the
// notification listener. Derives from QThread for its role as the link object but is never
// started as a thread: slots run on the caller's thread, transfers on the global pool.
//
// Every command first takes the idle flag (waiting up to about 2 s while UI events are
// processed); the transfer gives it back when it ends, on every path. Writing commands
// (opcodes below 80H) return once their transfer is launched on the global pool; reading
// commands run their transfer on the calling thread.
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

    void setHostWindow(QWidget *window) { m_hostWindow = window; }
    QWidget *hostWindow() const { return m_hostWindow; }

    // Steps 3-5 of a device check: stop the listener, build the device list from the
    // descriptions (enumerating the first one), restart the listener on the current index.
    // Holds the idle flag meanwhile, so no transfer sees the list change.
    void replaceDevices(const QList<DeviceDescription> &descriptions);
    QList<DeviceRecord> devices() const;
    uint currentDeviceIndex() const { return m_currentDevice; }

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
    // Blocks until a launched write transfer has ended (returns at once when none runs).
    void waitForWriteTransfer();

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
    void hid_A1H_GetCurrentProfile(uchar &profileId);
    bool hid_B0H_GetSevenColor(uchar *src64);

Q_SIGNALS:
    // A notification report arrived; carries its seven lighting bytes. Emitted on the listener's
    // pool thread: connect with a queued connection.
    void notificationReceived(const QVariantList &ledType);

private:
    using Frame = std::array<uchar, q5protocol::FrameLength>;
    using Params = std::array<uchar, q5protocol::FrameLength - 2>;
    enum class ReadOutcome { Busy, Failed, Done };

    QList<DeviceRecord> buildDeviceList(const QList<DeviceDescription> &descriptions) const;
    DeviceRecord recordAt(uint index) const;
    void clearCommandPath(uint index);
    void clearNotificationPath(uint index);

    bool waitForIdle();
    void giveBackIdle();

    hid_device *openCommandInterface(uint index);
    hid_device *openNotificationInterface(uint index);
    void closeCommandHandle();
    bool writeTransfer(uint index, int length);
    bool readTransfer(uint index, int length);
    bool startTransaction(uint index, bool fetchResponse);

    void sendWrite(const char *busyMessage, uchar opcode, const Params &params, const uchar *block = nullptr,
        int length = 0);
    ReadOutcome runRead(
        uchar opcode, const Params &params, const Params &prefill, uchar *block = nullptr, int length = 0);

    void listen(uint index);

    HidApi m_api;
    QWidget *m_hostWindow = nullptr;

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

    // The listener's own handle; touched only by the listener task.
    hid_device *m_notificationHandle = nullptr;
    std::atomic<bool> m_listening { false };
    std::atomic<unsigned> m_listenerEnded { 0 }; // released by the listener as it ends, for the same reason
    QFuture<void> m_listener;
};
