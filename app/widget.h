// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datapaths.h"
#include "hid_thread.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class DeviceChangeSource;
class Ui_Controler;
class myQQuickView;

// The borderless top-level window. It embeds the device link and re-checks the attached devices
// 2048 ms after the last device-change notification.
class Widget : public QWidget {
    Q_OBJECT
public:
    static constexpr int DeviceCheckDelayMs = 2048;

    // changes may be null: no hot-plug notifications then; doctor (the UI's "ui_Doctor") too.
    explicit Widget(const HidApi &api = systemHidApi(), DeviceChangeSource *changes = nullptr,
        const DataPaths &paths = DataPaths(), QObject *doctor = nullptr);
    ~Widget() override;

    Ui_Controler *controller() const { return m_controller; }
    myQQuickView *view() const;
    Hid_Thread &deviceLink() { return m_hid; }
    QTimer &deviceCheckTimer() { return m_deviceCheckTimer; }
    // Asked when the window may close: true hides it instead, and the program runs on (in the tray).
    void setKeepsRunning(std::function<bool()> keepsRunning) { m_keepsRunning = std::move(keepsRunning); }

    // Forwarders registered with input capture; context is the Widget.
    static void forwardKeyboard(std::uint8_t usbCode, bool pressed, void *context);
    static void forwardMouse(std::uint8_t code, bool pressed, std::int32_t x, std::int32_t y, void *context);

public Q_SLOTS:
    void checkDevice();

protected:
    void customEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
#endif

private:
    // A device check's list is there: says so when the keyboard's node may not be opened.
    void takeDeviceCheck();

    std::function<bool()> m_keepsRunning;
    QTimer m_deviceCheckTimer;
    Ui_Controler *m_controller = nullptr;
    Hid_Thread m_hid;
};
