// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up cost of the real program with the virtual keyboard under Xvfb (software renderer):
// time from launch until its window is on screen, and resident memory once the start animation
// has played. Usage: q5bench_startup [runs]
#include "processstats.h"
#include "xsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run {
    qint64 windowMs = -1;
    long long residentKiB = -1;
};

Run measureOnce()
{
    Run run;
    XSession x;
    if (!x.isValid()) {
        std::fprintf(stderr, "cannot run: %s\n", qPrintable(x.errorString()));
        return run;
    }
    x.programDir(); // the private copy is made before the clock starts
    QElapsedTimer clock;
    clock.start();
    if (!x.startProgram() || !x.waitForWindow(30000)) {
        std::fprintf(stderr, "the program did not start:\n%s\n", x.programStderr().constData());
        return run;
    }
    run.windowMs = clock.elapsed();
    QThread::sleep(6); // the start animation and the power-on slide
    run.residentKiB = processstats::residentKiB(x.program()->processId());
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    processstats::setDefaultEnv("Q5_DATA_DIR", Q5_BENCH_DATA_DIR);
    processstats::setDefaultEnv("Q5_BIN_DIR", Q5_BENCH_BIN_DIR);

    std::vector<qint64> windows;
    std::vector<long long> memory;
    for (int i = 0; i < runs; ++i) {
        const Run run = measureOnce();
        if (run.windowMs < 0)
            return 1;
        windows.push_back(run.windowMs);
        memory.push_back(run.residentKiB);
        std::printf("run %d: window on screen after %lld ms, resident %lld KiB\n", i + 1,
            static_cast<long long>(run.windowMs), run.residentKiB);
    }
    std::sort(windows.begin(), windows.end());
    std::sort(memory.begin(), memory.end());
    std::printf("start-up to the window (median of %d): %lld ms (fastest %lld ms)\n", runs,
        static_cast<long long>(windows[windows.size() / 2]), static_cast<long long>(windows.front()));
    std::printf("resident memory after start-up (median): %.1f MiB\n", memory[memory.size() / 2] / 1024.0);
    return 0;
}
