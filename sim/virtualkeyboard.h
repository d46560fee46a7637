// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "devicerecords.h"
#include "hidapi_seam.h"
#include "keyboardmemory.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class DeviceChangeSource;

// A firmware emulator that stands in for the keyboard behind the HidApi seam. It enumerates with
// the ids of :/DevInfo.ini as two interfaces (command: usage page FF01, notification: FF02),
// answers the command set from its memory and can be unplugged. It may be used from several
// threads at once, as hidapi is. One virtual keyboard exists at a time (the HidApi table is
// plain functions that find it).
class VirtualKeyboard : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned short VendorId = 0x1209;
    static constexpr unsigned short ProductId = 0x0007;
    static constexpr unsigned short CommandUsagePage = 0xFF01;
    static constexpr unsigned short NotificationUsagePage = 0xFF02;
    static constexpr unsigned short InterfaceUsage = 0x0001;

    // The description a device check reads for this keyboard from :/DevInfo.ini.
    static DeviceDescription description(quint32 reportLength = 64);

    struct Options {
        bool notificationInterface = true; // false: only the command interface enumerates
        int keyboards = 1; // identical keyboards attached (2 for discovery tests)
        int reportLength = 64;
        bool saveOnChange = true; // write the state file after every command that changes memory
    };

    // Faults for tests; every field off by default.
    struct Faults {
        bool failCommandOpen = false;
        bool failNotificationOpen = false;
        bool failSendFeature = false; // send_feature_report returns -1
        bool failGetFeature = false; // get_feature_report returns -1
        int failChunkWrite = -1; // hid_write of this chunk of a block (0-based) returns -1
        int failChunkRead = -1; // reading this chunk returns -1
        int shortReadBytes = -1; // chunk reads deliver only this many bytes
        bool silentChunkReads = false; // chunk reads time out
        int callDelayMs = 0; // every command-interface call takes this much longer
        int unplugAfterCalls = -1; // unplugged after this many further command-interface calls
    };

    // Modelled USB time per transfer; 0 = instant.
    struct UsbTiming {
        int controlTransferUs = 0; // SET_REPORT / GET_REPORT(Feature)
        int interruptReportUs = 0; // one report of a data block, either direction
    };

    // One HID call as the keyboard saw it (only while the wire log is on).
    struct WireEvent {
        QByteArray function; // "open_path", "send_feature_report", "write", "read_timeout", ...
        QByteArray path;
        QByteArray bytes; // written bytes, or the bytes handed back
        int result = 0;
        int timeoutMs = -1; // of read_timeout
    };

    // stateFile: loaded at start and written back by saveState() (and after every change while
    // saveOnChange); empty for a memory-only keyboard.
    explicit VirtualKeyboard(const QString &stateFile = QString(), QObject *parent = nullptr);
    VirtualKeyboard(const QString &stateFile, const Options &options, QObject *parent = nullptr);
    ~VirtualKeyboard() override;

    HidApi hidApi() const;
    DeviceChangeSource *changeSource() const { return m_changes; }
    bool saveState() const;
    // Writes the state file only when it does not hold the memory as it is now (a change not
    // saved yet, a file missing or malformed at start): each write waits for the disk.
    bool saveStateIfChanged() const;
    // SIGUSR1 presses the lighting key, SIGUSR2 unplugs or plugs back. Call on the UI thread.
    void handleUnixSignals();

    static QString commandPath(int keyboard = 0);
    static QString notificationPath(int keyboard = 0);

    KeyboardMemory memory(int keyboard = 0) const;
    void setMemory(const KeyboardMemory &memory, int keyboard = 0);

    void setFaults(const Faults &faults);
    void setUsbTiming(const UsbTiming &timing);
    // While held, every feature report blocks before it reaches the firmware: a transfer as slow
    // as a test needs.
    void holdTransfers();
    void releaseTransfers();

    void setWireLogEnabled(bool enabled);
    QList<WireEvent> wireLog() const;
    void clearWireLog();
    int openCount(const QString &path) const; // opens logged for the path

    // Queues one input report on the notification interface of keyboard 0.
    void sendNotification(const QByteArray &report);

    bool isPlugged() const;

public Q_SLOTS:
    // Next effect of the current profile, announced with the 12-byte notification report.
    void pressLightingKey();
    void setPlugged(bool plugged);
    void togglePlugged();

Q_SIGNALS:
    // An input report was queued on the notification interface; emitted on the queuing thread.
    void notificationQueued();
    // Each plug or unplug, in order, on the keyboard's thread.
    void pluggedChanged(bool plugged);

public:
    struct Private;

private:
    std::unique_ptr<Private> d;
    DeviceChangeSource *m_changes = nullptr;
};
