// SPDX-License-Identifier: GPL-3.0-or-later
// CPU time per second of the program while the lighting page previews WAVE at speed 1 (a 10 ms
// tick), under Xvfb with the software renderer. Prints the figure beside the program's cost with
// no page shown. Usage: q5bench_preview [seconds]
#include "processstats.h"
#include "xsession.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using processstats::cpuPercent;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    processstats::setDefaultEnv("Q5_DATA_DIR", Q5_BENCH_DATA_DIR);
    processstats::setDefaultEnv("Q5_BIN_DIR", Q5_BENCH_BIN_DIR);

    XSession x;
    if (!x.isValid()) {
        std::fprintf(stderr, "cannot run: %s\n", qPrintable(x.errorString()));
        return 1;
    }
    // The keyboard's profile holds WAVE, full brightness, speed 1, LOOP.
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("state.ini"));
    QFile f(state);
    if (!f.open(QIODevice::WriteOnly) || f.write("[p0]\nledType=023F010007E03C\n") < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(state));
        return 1;
    }
    f.close();
    if (!x.startProgram({ QStringLiteral("--virtual-keyboard=") + state }) || !x.waitForWindow()) {
        std::fprintf(stderr, "the program did not start:\n%s\n", x.programStderr().constData());
        return 1;
    }
    const qint64 pid = x.program()->processId();
    QThread::sleep(7); // start animation
    x.moveTo(600, 50);
    const double idle = cpuPercent(pid, seconds);

    // Colour page; choose WAVE in the effect list and the fastest speed, as a user would.
    x.click(83, 272);
    QThread::sleep(2);
    x.click(280, 181);
    QThread::msleep(1500);
    x.click(280, 181 + 22 * 3);
    QThread::msleep(500);
    x.click(171 + 216 + 148, 96 + 74 + 11);
    x.moveTo(600, 50);
    QThread::sleep(1);
    const double wave = cpuPercent(pid, seconds);

    std::printf(
        "lighting preview WAVE at speed 1 (10 ms tick), %d s under Xvfb, software renderer:\n", seconds);
    std::printf("  program with no page shown: %6.1f %% of one core\n", idle);
    std::printf("  program previewing WAVE:    %6.1f %% of one core (goal below 15 %%)\n", wave);
    std::printf("  preview's own share:        %6.1f %% of one core\n", wave - idle);
    return wave >= 0 ? 0 : 1;
}
