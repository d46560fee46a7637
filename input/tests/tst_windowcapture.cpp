// SPDX-License-Identifier: GPL-3.0-or-later
// Capture from the program's own window (Wayland): each key and button the focused window gets
// counts once, as the system-wide capture reports it; repeats and other windows' events do not.
#include "hookprocedures.h"
#include "windowcapture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

namespace {
struct Seen {
    QList<QPair<int, bool>> events; // usage code, pressed
};

void keyboard(std::uint8_t code, bool pressed, void *context)
{
    static_cast<Seen *>(context)->events.append({ code, pressed });
}

void mouse(std::uint8_t code, bool pressed, std::int32_t, std::int32_t, void *context)
{
    static_cast<Seen *>(context)->events.append({ code, pressed });
}

// xkb key codes, as Wayland gives them: Linux key code + 8.
constexpr quint32 xkbA = 30 + 8;
constexpr quint32 xkbLeftShift = 42 + 8;

void sendKey(QWindow *window, QEvent::Type type, quint32 xkbCode, bool autoRepeat = false)
{
    QKeyEvent event(type, 0, Qt::NoModifier, xkbCode, 0, 0, QString(), autoRepeat);
    QGuiApplication::sendEvent(window, &event);
}

void sendButton(QWindow *window, QEvent::Type type, Qt::MouseButton button)
{
    QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), button,
        type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &event);
}
} // namespace

class tst_WindowCapture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void focusedWindowEventsCountOnce();
};

void tst_WindowCapture::focusedWindowEventsCountOnce()
{
    Seen seen;
    hookprocedures::instance().rebuildMaps(true);
    hookprocedures::instance().setKeyboardCallback(keyboard, &seen);
    hookprocedures::instance().setMouseCallback(mouse, &seen);
    QVERIFY(windowcapture::install());

    QWindow focused, other;
    focused.show();
    other.show();
    focused.requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), &focused);

    sendKey(&focused, QEvent::KeyPress, xkbLeftShift);
    sendKey(&focused, QEvent::KeyPress, xkbA);
    sendKey(&focused, QEvent::KeyPress, xkbA, true); // held: repeats
    sendKey(&other, QEvent::KeyPress, xkbA); // passed on to a window inside, or not focused
    sendKey(&focused, QEvent::KeyRelease, xkbA);
    sendKey(&focused, QEvent::KeyRelease, xkbLeftShift);
    sendButton(&focused, QEvent::MouseButtonPress, Qt::RightButton);
    sendButton(&focused, QEvent::MouseButtonRelease, Qt::RightButton);
    sendButton(&focused, QEvent::MouseButtonPress, Qt::BackButton); // no usage code
    QCOMPARE(seen.events,
        (QList<QPair<int, bool>> { { 0xE1, true }, { 0x04, true }, { 0x04, false }, { 0xE1, false },
            { 0xF1, true }, { 0xF1, false } }));

    windowcapture::remove();
    QVERIFY(!windowcapture::isInstalled());
    sendKey(&focused, QEvent::KeyPress, xkbA);
    QCOMPARE(seen.events.size(), 6);
}

QTEST_MAIN(tst_WindowCapture)
#include "tst_windowcapture.moc"
