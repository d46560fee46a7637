// SPDX-License-Identifier: GPL-3.0-or-later
#include "widget.h"

#include "devicechangesource.h"
#include "heaptrim.h"
#include "inputhooks.h"
#include "myqquickview.h"
#include "ui_controler.h"
#include "userevent.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>

#include <cstdio>

// Each key and button report the UI receives; QT_LOGGING_RULES=q5.input.debug=true shows them.
Q_LOGGING_CATEGORY(inputLog, "q5.input", QtWarningMsg)

#ifdef Q_OS_WIN
#include <windows.h>
#endif

Widget::Widget(const HidApi &api, DeviceChangeSource *changes, const DataPaths &paths, QObject *doctor)
    : QWidget(nullptr)
    , m_hid(api)
{
    // A Wayland compositor knows the window's icon and name by this id, the desktop file's.
    QGuiApplication::setDesktopFileName(QStringLiteral("q5config"));
    m_controller = new Ui_Controler(this, paths, doctor);
    m_controller->view()->setDeviceLink(&m_hid);
    m_hid.setTakesTurns(true);
    auto *trim = new HeapTrim(view()->engine(), this);
    connect(view()->quickWindow(), &QQuickWindow::afterRendering, trim, &HeapTrim::frameDrawn);
    m_deviceCheckTimer.setInterval(DeviceCheckDelayMs);
    m_deviceCheckTimer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early.
    m_deviceCheckTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_deviceCheckTimer, &QTimer::timeout, this, &Widget::checkDevice);
    connect(&m_hid, &Hid_Thread::devicesChecked, this, &Widget::takeDeviceCheck);
    if (changes) {
        connect(
            changes, &DeviceChangeSource::deviceChanged, &m_deviceCheckTimer, qOverload<>(&QTimer::start));
    }
}

Widget::~Widget()
{
    // The listener and a write transfer still on the pool must end before the link dies.
    m_hid.shutdown();
    m_controller->deleteLater();
}

myQQuickView *Widget::view() const
{
    return m_controller->view();
}

void Widget::checkDevice()
{
    QSettings devInfo(QStringLiteral(":/DevInfo.ini"), QSettings::IniFormat);
    const QStringList productNames
        = view()->apConfig()->value(QStringLiteral("common/product_name")).toStringList();
    // Both in the link's order, without waiting: the list is rebuilt, then the view's reads are
    // answered on it.
    m_hid.checkDevices(readDeviceDescriptions(devInfo, productNames));
    view()->syncFW();
}

void Widget::takeDeviceCheck()
{
    const QString denied = m_hid.deniedPath();
    if (!denied.isEmpty()) {
        std::fprintf(stderr, "permission denied on %s: install packaging/70-q5config.rules, see README\n",
            qPrintable(denied));
        view()->setPermissionDenied();
    }
}

void Widget::customEvent(QEvent *event)
{
    const auto *userEvent = event->type() == QEvent::User ? dynamic_cast<UserEvent *>(event) : nullptr;
    if (userEvent && userEvent->code() == UserEvent::StartCode) {
        m_controller->setBusy(0);
        // Keys go to the window from the start (the window is mapped by now), so Tab and Escape
        // work without a click first.
        activateWindow();
        view()->setFocus();
        view()->runUI();
    }
}

void Widget::closeEvent(QCloseEvent *event)
{
    // The window manager's close (WM_DELETE_WINDOW, Alt+F4) must not skip the question about
    // unapplied changes: the UI asks, then closes the window again once it may.
    if (!m_controller->isClosing() && m_controller->askToClose()) {
        event->ignore();
        return;
    }
    // Kept in the tray: the window goes, the program (its follower, its bus service) stays, and the
    // next close asks again.
    if (m_keepsRunning && m_keepsRunning()) {
        m_controller->stayOpen();
        hide();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

#ifdef Q_OS_WIN
bool Widget::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (static_cast<MSG *>(message)->message == WM_DEVICECHANGE)
        m_deviceCheckTimer.start();
    return QWidget::nativeEvent(eventType, message, result);
}
#endif

void Widget::forwardKeyboard(std::uint8_t usbCode, bool pressed, void *context)
{
    if (!context)
        return;
    qCDebug(inputLog, "key %02x %s", usbCode, pressed ? "down" : "up");
    static_cast<Widget *>(context)->view()->postKeyboardEvent(
        pressed, usbCode, inputhooks::reportsFromOwnWindow());
}

void Widget::forwardMouse(std::uint8_t code, bool pressed, std::int32_t x, std::int32_t y, void *context)
{
    if (!context)
        return;
    qCDebug(inputLog, "button %02x %s at %d,%d", code, pressed ? "down" : "up", int(x), int(y));
    static_cast<Widget *>(context)->view()->postMouseEvent(pressed, code, x, y);
}
