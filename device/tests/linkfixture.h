// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "devicechangesource.h"
#include "hid_thread.h"
#include "virtualkeyboard.h"

#include <QStringList>
#include <mutex>

#include <array>
#include <memory>

// A recognisable block: byte i = seed + 3 i.
std::array<uchar, 128> pattern(int seed);
// Memory with a value in every field a reading command returns: version 0105, layout 06, profile 2
// with LED type, key matrix pattern(1) + pattern(2), colours pattern(3), plane 1 of picture 3
// pattern(4), and macro slot 5 pattern(5).
KeyboardMemory distinctMemory();

// A device link attached to a virtual keyboard, with the wire log on. The listener is stopped
// unless the test wants it, so the log holds only what the commands did.
struct Link {
    explicit Link(const VirtualKeyboard::Options &options = {}, bool listen = false)
        : keyboard(QString(), options)
        , hid(keyboard.hidApi())
    {
        keyboard.setWireLogEnabled(true);
        hid.replaceDevices({ VirtualKeyboard::description(quint32(options.reportLength)) });
        // The log starts empty with no listener running, so every listener call it holds is whole.
        hid.stopListener();
        keyboard.clearWireLog();
        if (listen)
            hid.swichCurDevice(0);
    }
    ~Link() { hid.shutdown(); }

    // Wire events of one function on the command interface.
    QList<VirtualKeyboard::WireEvent> commandEvents(const QByteArray &function) const
    {
        QList<VirtualKeyboard::WireEvent> found;
        const QByteArray path = VirtualKeyboard::commandPath().toLatin1();
        for (const VirtualKeyboard::WireEvent &e : keyboard.wireLog()) {
            if (e.function == function && e.path == path)
                found.append(e);
        }
        return found;
    }

    VirtualKeyboard keyboard;
    Hid_Thread hid;
};

// Receives the link's notifications on this thread, queued, as the view does.
class NotificationSink : public QObject {
    Q_OBJECT
public:
    explicit NotificationSink(Hid_Thread &hid);
    QList<QVariantList> received;
};

// Collects debug output (from any thread) so a test can count exact messages.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    int count(const QString &message) const;
    QStringList messages() const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QtMessageHandler m_previous;
};
