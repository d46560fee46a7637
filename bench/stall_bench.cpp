// SPDX-License-Identifier: GPL-3.0-or-later
// The longest the issuing thread is kept from its events while the device link works: 100 picture
// uploads to a keyboard that takes 50 ms per call, and writes behind one transfer that hangs for
// 5 s. Prints figures; the goal is no stall longer than one frame (16 ms).
#include "hid_thread.h"
#include "virtualkeyboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Runs the event loop for the given time while work() is called every 5 ms; returns the longest
// gap between two turns of the loop and the longest single call of work().
struct Stall {
    qint64 loopGapMs = 0;
    qint64 callMs = 0;
};

Stall measure(int durationMs, const std::function<bool()> &work)
{
    Stall stall;
    QElapsedTimer clock;
    clock.start();
    qint64 lastTurn = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        stall.loopGapMs = std::max(stall.loopGapMs, now - lastTurn);
        lastTurn = now;
    });
    QTimer issuer;
    issuer.setInterval(5);
    QObject::connect(&issuer, &QTimer::timeout, [&] {
        QElapsedTimer call;
        call.start();
        if (!work())
            issuer.stop();
        stall.callMs = std::max(stall.callMs, call.elapsed());
    });
    ticker.start();
    issuer.start();
    QTimer::singleShot(durationMs, &QCoreApplication::quit);
    QCoreApplication::exec();
    return stall;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The dropped writes each say "cmd Failed 04"; the figures are what this prints.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    std::array<uchar, 128> plane {};

    {
        VirtualKeyboard::Options options;
        VirtualKeyboard keyboard(QString(), options);
        VirtualKeyboard::Faults faults;
        faults.callDelayMs = 50;
        keyboard.setFaults(faults);
        Hid_Thread hid(keyboard.hidApi());
        hid.replaceDevices({ VirtualKeyboard::description() });
        int sent = 0;
        const Stall s = measure(3000, [&] {
            plane.fill(uchar(sent));
            hid.hid_12H_SetUserPicture(0, uchar(sent % 4), plane.data());
            return ++sent < 100;
        });
        std::printf(
            "100 uploads, 50 ms per call: longest loop gap %lld ms, longest call %lld ms (goal <= 16)\n",
            s.loopGapMs, s.callMs);
        keyboard.setFaults({});
        hid.shutdown();
    }
    {
        VirtualKeyboard keyboard;
        Hid_Thread hid(keyboard.hidApi());
        hid.replaceDevices({ VirtualKeyboard::description() });
        keyboard.holdTransfers();
        hid.hid_21H_SetCurrentProfile(1);
        QTimer::singleShot(5000, [&] { keyboard.releaseTransfers(); });
        int issued = 0;
        const Stall s = measure(6000, [&] {
            hid.hid_04H_SetButtonSensitivity(uchar(issued));
            return ++issued < 100;
        });
        std::printf("writes behind a transfer held 5 s: longest loop gap %lld ms, longest call %lld ms (goal "
                    "<= 16)\n",
            s.loopGapMs, s.callMs);
        hid.shutdown();
    }
    return 0;
}
