// SPDX-License-Identifier: GPL-3.0-or-later
// Time of a full apply (key matrix in two halves, palette, one user picture as four planes, LED
// type) against the virtual keyboard with a USB timing model, beside the floor that the
// transport's own pauses and the modelled wire time impose. With --hidraw the keyboard is served as
// hidraw nodes by q5hidrawd and reached through the real libhidapi-hidraw.
#include "hid_thread.h"
#ifdef Q5_BENCH_HIDRAW
#include "hidrawserver.h"
#endif
#include "virtualkeyboard.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One write command reduced to its payload length, which is all the floor needs: the length
// decides how many data reports follow the feature report.
struct Command {
    int dataLength; // 0, 64 or 128
};

// The apply, in the order the bridge sends it.
const std::vector<Command> &applySequence()
{
    // These eight entries mirror the calls in runApply() one for one. A call added, dropped or
    // resized there must change here too, or the floor describes a different apply.
    static const std::vector<Command> sequence = {
        { 128 }, { 128 }, // 0CH, 0DH
        { 64 }, // 30H
        { 128 }, { 128 }, { 128 }, { 128 }, // 12H planes 0..3
        { 0 }, // 08H
    };
    return sequence;
}

struct Floor {
    double pausesMs = 0;
    double wireMs = 0;
    double total() const { return pausesMs + wireMs; }
};

// Adds up the least time the sequence can take. With 64-byte reports it has 6 x 2 + 1 = 13 chunks,
// so at 1000 us for both kinds of report the wire time is 8 + 13 = 21 ms, plus 13 chunk pauses.
// The report length must not be 0.
Floor floorFor(int reportLength, int controlUs, int interruptUs)
{
    Floor f;
    for (const Command &c : applySequence()) {
        // Rounds up: 128 bytes give 191 / 64 = 2 chunks, 64 give 127 / 64 = 1 and 0 gives 63 / 64
        // = 0. A command without data still costs its feature report below.
        const int chunks = (c.dataLength + reportLength - 1) / reportLength;
        f.pausesMs += chunks * Hid_Thread::ChunkPauseMs;
        f.wireMs += (controlUs + chunks * interruptUs) / 1000.0;
    }
    return f;
}

double runApply(Hid_Thread &hid)
{
    std::array<uchar, 128> keys {}, colours {}, plane {};
    keys.fill(0x04);
    colours.fill(0x3F);
    plane.fill(0x20);
    QElapsedTimer timer;
    timer.start();
    hid.hid_0CH_SetKeyMatrix_1(keys.data());
    hid.hid_0DH_SetKeyMatrix_2(keys.data());
    hid.hid_30H_SetSevenColor(colours.data());
    for (uchar p = 0; p < 4; ++p)
        hid.hid_12H_SetUserPicture(0, p, plane.data());
    hid.hid_08H_SetLEDType(0x33, 63, 4, 0, 7, 0xE0, 0x3C);
    // The clock is read only after this wait, so a transfer still running when the last call
    // returns is counted in full.
    hid.waitForWriteTransfer();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times a full apply against the virtual keyboard."));
    parser.addHelpOption();
    const QCommandLineOption control(QStringLiteral("control-us"),
        QStringLiteral("Modelled time of one feature report (default 1000)."), QStringLiteral("us"),
        QStringLiteral("1000"));
    const QCommandLineOption interrupt(QStringLiteral("interrupt-us"),
        QStringLiteral("Modelled time of one data report (default 1000)."), QStringLiteral("us"),
        QStringLiteral("1000"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Applies to time (default 5)."),
        QStringLiteral("n"), QStringLiteral("5"));
    parser.addOptions({ control, interrupt, runs });
#ifdef Q5_BENCH_HIDRAW
    const QCommandLineOption hidraw(QStringLiteral("hidraw"),
        QStringLiteral("Serve the keyboard as hidraw nodes (q5hidrawd beside this program) and use the "
                       "system's hidapi."));
    parser.addOption(hidraw);
#endif
    parser.process(app);
    // Text that is no number converts to 0, not to the option's default, and negative times are
    // raised to 0. The run count is at least 1, so the median below has an element to pick.
    const int controlUs = std::max(0, parser.value(control).toInt());
    const int interruptUs = std::max(0, parser.value(interrupt).toInt());
    const int runCount = std::max(1, parser.value(runs).toInt());

    // The keyboard and the server are declared before the link, so on every return path the link
    // is destroyed first, while what it talks to still exists.
    std::unique_ptr<VirtualKeyboard> keyboard;
    // Starts with null function pointers; open_path still being null further down means that no
    // hidraw server was chosen.
    HidApi api {};
    QString transport = QStringLiteral("in-process virtual keyboard");
#ifdef Q5_BENCH_HIDRAW
    std::unique_ptr<HidrawServer> server;
    if (parser.isSet(hidraw)) {
        server = std::make_unique<HidrawServer>(
            QCoreApplication::applicationDirPath() + QStringLiteral("/q5hidrawd"));
        // The server gets the same two times that floorFor() uses, so both transports are measured
        // against the same floor.
        if (!server->start({ QStringLiteral("--control-us=%1").arg(controlUs),
                QStringLiteral("--interrupt-us=%1").arg(interruptUs) })) {
            std::fprintf(stderr, "hidraw server: %s\n",
                qPrintable(server->skipReason().isEmpty() ? server->errorString() : server->skipReason()));
            return 1;
        }
        api = systemHidApi();
        transport = QStringLiteral("libhidapi-hidraw on %1").arg(server->directory());
    }
#endif
    if (!api.open_path) {
        keyboard = std::make_unique<VirtualKeyboard>();
        keyboard->setUsbTiming({ controlUs, interruptUs });
        api = keyboard->hidApi();
    }
    Hid_Thread hid(api);
#ifdef Q5_BENCH_HIDRAW
    if (server)
        hid.setGivenInterfaces(server->commandNode(), server->notificationNode());
#endif
    hid.replaceDevices({ VirtualKeyboard::description() }); // the listener runs, as in the program
    // value(0) yields a default entry for an empty list, so one test covers both no device and a
    // device without a command path.
    if (hid.devices().value(0).commandPath.isEmpty()) {
        std::fputs("virtual keyboard not found\n", stderr);
        return 1;
    }
    std::printf("transport: %s\n", qPrintable(transport));

    const Floor floor = floorFor(64, controlUs, interruptUs);
    std::vector<double> times;
    for (int i = 0; i < runCount; ++i) {
        times.push_back(runApply(hid));
        std::printf("run %d: %.1f ms\n", i + 1, times.back());
    }
    std::sort(times.begin(), times.end());
    // For an even count this is the upper of the two middle values: with 4 runs, the third
    // smallest.
    const double median = times[times.size() / 2];
    std::printf("apply (median of %d): %.1f ms\n", runCount, median);
    std::printf("floor: %.1f ms (pauses %.1f ms + wire %.1f ms at %d us/control, %d us/report)\n",
        floor.total(), floor.pausesMs, floor.wireMs, controlUs, interruptUs);
    std::printf(
        "over the floor: %.1f %% (goal: within 10 %%)\n", 100.0 * (median - floor.total()) / floor.total());
    // Ends the listener before the link and then the keyboard are destroyed.
    hid.shutdown();
    return 0;
}
