// SPDX-License-Identifier: GPL-3.0-or-later
// CPU time per second of the program while the lighting page previews each effect at its fastest
// speed, under Xvfb with the software renderer; the effects that react to keys are measured while
// keys are typed (8 a second). Prints each figure beside the program's cost with no page shown.
// Usage: q5bench_preview [seconds per effect] [effect code in hex, to measure one]
#include "processstats.h"
#include "xsession.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using processstats::cpuPercent;

namespace {

struct Effect {
    int code;
    const char *name;
    bool typing;
};

const Effect effects[] = {
    { 0x00, "STATIC", false },
    { 0x01, "BREATHING", false },
    { 0x02, "WAVE", false },
    { 0x03, "INDUCTION DARKEN", true },
    { 0x04, "MARQUEE", false },
    { 0x05, "RIPPLE", true },
    { 0x06, "INDUCTION BRIGHTEN", false },
    { 0x07, "NEON", false },
    { 0x08, "MARQUEE COLORFUL", false },
    { 0x09, "RAINING", true },
    { 0x0A, "MARQUEE CIRCLE", false },
    { 0x0B, "SPOTLIGHT", false },
    { 0x33, "USER DEFINE 1", false },
};

// Starts the program on a keyboard whose profile plays the effect (full brightness, speed 1, colour
// loop) and opens the colour page; returns the program's pid or -1.
qint64 startOnEffect(XSession &x, const QTemporaryDir &dir, int code)
{
    const QString state = dir.filePath(QStringLiteral("state-%1.ini").arg(code));
    QFile f(state);
    const QByteArray ledType = QByteArray::number(code, 16).rightJustified(2, '0') + "3F010007E03C";
    if (!f.open(QIODevice::WriteOnly) || f.write("[p0]\nledType=" + ledType + "\n") < 0)
        return -1;
    f.close();
    if (!x.startProgram({ QStringLiteral("--virtual-keyboard=") + state }) || !x.waitForWindow()
        || !x.waitForStart())
        return -1;
    // The colour page, measured once it has slid in (a loaded machine takes longer).
    const int shown = x.logCount("page shown 2");
    if (!x.click(83, 272) || !x.waitForLog("page shown 2", shown))
        return -1;
    x.moveTo(600, 50);
    QThread::sleep(1);
    return x.program()->processId();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    processstats::setDefaultEnv("Q5_DATA_DIR", Q5_BENCH_DATA_DIR);
    processstats::setDefaultEnv("Q5_BIN_DIR", Q5_BENCH_BIN_DIR);
    const int only = argc > 2 ? int(strtol(argv[2], nullptr, 16)) : -1;
    QTemporaryDir dir;

    std::printf(
        "lighting preview at speed 1, %d s each under Xvfb, software renderer, %% of one core\n", seconds);
    std::printf("%-22s %8s %8s %8s\n", "effect", "program", "at rest", "preview");
    double worst = 0;
    int failed = 0;
    for (const Effect &e : effects) {
        if (only >= 0 && e.code != only)
            continue;
        XSession x;
        if (!x.isValid()) {
            std::fprintf(stderr, "cannot run: %s\n", qPrintable(x.errorString()));
            return 1;
        }
        // The cost at rest, before any page is shown, once per run so drift cancels out.
        if (!x.startProgram({ QStringLiteral("--virtual-keyboard") }) || !x.waitForWindow()
            || !x.waitForStart()) {
            std::printf("%-22s the program did not start\n%s\n", e.name, x.programStderr().constData());
            ++failed;
            continue;
        }
        QThread::sleep(1);
        const double idle = cpuPercent(x.program()->processId(), seconds);
        x.program()->kill();
        x.program()->waitForFinished(3000);

        const qint64 pid = startOnEffect(x, dir, e.code);
        if (pid < 0) {
            std::printf("%-22s the program did not show the colour page\n%s\n", e.name,
                x.programStderr().constData());
            ++failed;
            continue;
        }
        QProcess typist;
        if (e.typing) {
            typist.setProcessEnvironment(x.environment());
            typist.start(QStringLiteral("xdotool"),
                { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("125"),
                    QString(seconds * 10, QLatin1Char(' '))
                        .replace(QLatin1Char(' '), QStringLiteral("qwerasdfzxcv")) });
            typist.waitForStarted(3000);
        }
        const double busy = cpuPercent(pid, seconds);
        typist.kill();
        typist.waitForFinished(2000);
        worst = qMax(worst, busy);
        std::printf("%-22s %7.1f%% %7.1f%% %7.1f%%%s\n", e.name, busy, idle, busy - idle,
            e.typing ? "  (typing)" : "");
        std::fflush(stdout);
    }
    std::printf("highest: %.1f %% of one core (goal: every effect at most 10 %%)\n", worst);
    if (failed > 0)
        std::printf("%d effect(s) not measured\n", failed);
    return failed > 0 ? 1 : 0;
}
