// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowcapture.h"

#include "hookprocedures.h"
#include "linuxinput.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <memory>

namespace windowcapture {

namespace {

constexpr quint32 xkbOffset = 8; // xkb key code = Linux key code + 8

// Watches every event of the application; an event counts once, at the focused window, before Qt
// passes it on to the widgets and the view's own window inside.
class Capture : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != QGuiApplication::focusWindow())
            return false;
        const auto passOn = [] { return std::intptr_t(0); };
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<const QKeyEvent *>(event);
            // The system-wide capture sees a held key once, not its repeats.
            if (key->isAutoRepeat() || key->nativeScanCode() < xkbOffset)
                break;
            hookprocedures::instance().keyboard(
                m_keys.translate(key->nativeScanCode() - xkbOffset, event->type() == QEvent::KeyPress),
                passOn);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<const QMouseEvent *>(event);
            const QPoint at = mouse->globalPosition().toPoint();
            hookprocedures::instance().mouse(linuxinput::buttonEvent(buttonNumber(mouse->button()),
                                                 event->type() == QEvent::MouseButtonPress, at.x(), at.y()),
                passOn);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // The X button numbers the key maps take.
    static int buttonNumber(Qt::MouseButton button)
    {
        switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::MiddleButton:
            return 2;
        case Qt::RightButton:
            return 3;
        default:
            return 8;
        }
    }

    linuxinput::KeyTranslator m_keys;
};

std::unique_ptr<Capture> capture;

} // namespace

bool isWanted()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool install()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    capture = std::make_unique<Capture>();
    QCoreApplication::instance()->installEventFilter(capture.get());
    return true;
}

void remove()
{
    capture.reset(); // its filter goes with it
}

bool isInstalled()
{
    return capture != nullptr;
}

} // namespace windowcapture
