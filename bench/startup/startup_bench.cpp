// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up cost of the real program with the virtual keyboard under Xvfb beside the floor, a bare
// Qt Quick window (q5bench_barewindow): time from launch to the first frame painted (as each program
// reports it on stderr, "first frame shown"), to the first visible pixels of the window on the
// screen, and resident memory 2 s after launch. The two times differ where a first frame shows
// little: q5config's start animation begins with the window transparent and the logo fading in
// from nothing, so its first visible pixels come well after its first frame; the bare window's
// first frame is opaque.
// The screen counts as complete once it has not changed for StableMs: the time of its last change.
// q5config runs as shipped, with its animations switched off, and with a 4000 × 3000 custom
// background; resident memory is compared with the bare window's and with q5config as shipped.
// As shipped, it then takes the page tour a user's first minute takes (every page, the settings
// panel opened and closed, back on the first page): resident memory right after it, and once the
// pages left have been hidden for a while.
// Resident memory is also split into the allocator's heap, other anonymous memory and mapped files.
// Runs are interleaved so that drift of the machine hits every subject alike.
// Usage: q5bench_startup [runs [label part]]; with a label part, only the bare window and the
// subjects whose label holds it run (e.g. "animations off").
#include "processstats.h"
#include "xsession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Where resident memory lies, in KiB: the allocator's heap; other anonymous memory (large pictures,
// the script engine's heap, the window's shared backing store, stacks); mapped files (the code of
// the program and its libraries, fonts).
struct ResidentSplit {
    long long heap = 0;
    long long anonymous = 0;
    long long files = 0;
};

ResidentSplit residentSplit(qint64 pid)
{
    ResidentSplit split;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return split;
    long long *area = nullptr;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        if (!fields[0].endsWith(':')) { // a mapping: range, rights, offset, device, inode, path
            const QByteArray path = fields.value(5);
            if (path == "[heap]")
                area = &split.heap;
            else if (path.isEmpty() || path.startsWith('[') || path.startsWith("/memfd:")
                || path.startsWith("/SYSV"))
                area = &split.anonymous;
            else
                area = &split.files;
        } else if (fields[0] == "Rss:" && area) {
            *area += fields[1].toLongLong();
        }
    }
    return split;
}

struct Subject {
    const char *label;
    bool bare;
    bool softwareRenderer;
    bool tour;
    // Stored options set in the program's copy before it starts: element number -> value.
    std::vector<std::pair<int, QString>> options;
    // Variables added to the program's environment.
    std::vector<std::pair<QString, QString>> environment;
    std::vector<qint64> frames;
    std::vector<qint64> pixels;
    std::vector<qint64> complete;
    std::vector<long long> memory;
    std::vector<long long> toured;
    std::vector<long long> rested;
    std::vector<ResidentSplit> memorySplit;
    std::vector<ResidentSplit> restedSplit;
};

struct Run {
    qint64 frameMs = -1;
    qint64 pixelsMs = -1;
    qint64 completeMs = -1;
    long long residentKiB = -1;
    long long touredKiB = -1;
    long long restedKiB = -1;
    ResidentSplit split;
    ResidentSplit restedSplit;
};

constexpr qint64 StableMs = 700;
constexpr qint64 ResidentAtMs = 2000;
// How long after the tour the pages left count as hidden a while.
constexpr qint64 RestMs = 12000;

// What both programs say once their first frame has been painted.
const QByteArray FirstFrameShown = "first frame shown";

// The region where both programs put their window.
constexpr int Width = 1000;
constexpr int Height = 600;
// Pixels that must differ from the empty screen (and not be plain black, which is what a mapped
// but unpainted window shows) before the frame counts as painted.
constexpr int PaintedPixels = 2000;

class ScreenWatch {
public:
    explicit ScreenWatch(const QString &display)
        : m_display(XOpenDisplay(qPrintable(display)))
    {
    }
    ~ScreenWatch()
    {
        if (m_baseline)
            XDestroyImage(m_baseline);
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isValid() const { return m_display != nullptr; }
    void takeBaseline() { m_baseline = grab(); }
    // The screen's pixels now, to tell whether it still changes.
    QByteArray snapshot()
    {
        XImage *now = grab();
        if (!now)
            return QByteArray();
        const QByteArray bytes(now->data, now->bytes_per_line * now->height);
        XDestroyImage(now);
        return bytes;
    }
    bool painted()
    {
        XImage *now = grab();
        if (!now || !m_baseline)
            return false;
        int changed = 0;
        for (int y = 0; y < Height && changed < PaintedPixels; y += 2) {
            for (int x = 0; x < Width; x += 2) {
                const unsigned long p = XGetPixel(now, x, y) & 0xFFFFFF;
                if (p != 0 && p != (XGetPixel(m_baseline, x, y) & 0xFFFFFF) && ++changed >= PaintedPixels / 4)
                    break;
            }
        }
        XDestroyImage(now);
        return changed >= PaintedPixels / 4; // every fourth pixel is looked at
    }

private:
    XImage *grab()
    {
        return XGetImage(m_display, DefaultRootWindow(m_display), 0, 0, Width, Height, AllPlanes, ZPixmap);
    }
    Display *m_display;
    XImage *m_baseline = nullptr;
};

// Each function page from the function menu, waiting for it to have slid in, then the settings
// panel opened and closed. The window shows the key page first.
bool takePageTour(XSession &x)
{
    if (!x.waitForWindow())
        return false;
    const auto showPage = [&x](int page) {
        const QByteArray shown = "page shown " + QByteArray::number(page);
        const int seen = x.logCount(shown);
        // The function menu's buttons: 150 × 37, 10 px apart, from (8, 160).
        return x.click(83, 160 + 47 * page + 18) && x.waitForLog(shown, seen);
    };
    const QRect panel(5, 27, 340, 420);
    for (int page : { 1, 2, 3, 0 }) {
        if (!showPage(page))
            return false;
    }
    // The settings button, at the top bar's left; the colour page is hidden, so the screen rests.
    for (int i = 0; i < 2; ++i) {
        if (!x.click(18, 13) || !x.waitForStillScreen(panel))
            return false;
    }
    x.moveTo(990, 590);
    return x.waitForStillScreen();
}

Run measureOnce(const Subject &subject)
{
    Run run;
    XSession x;
    if (!x.isValid()) {
        std::fprintf(stderr, "cannot run: %s\n", qPrintable(x.errorString()));
        return run;
    }
    ScreenWatch screen(x.display());
    if (!screen.isValid()) {
        std::fprintf(stderr, "cannot open display %s\n", qPrintable(x.display()));
        return run;
    }
    screen.takeBaseline();
    QProcessEnvironment env = x.environment();
    if (!subject.softwareRenderer)
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QString()); // empty: Qt's own choice
    for (const auto &[name, value] : subject.environment)
        env.insert(name, value);
    QProcess bare;
    QProcess *process = &bare;
    const QString program = x.programDir(); // the private copy is made before the clock starts
    if (!subject.options.empty()) {
        QSettings apConfig(program + QStringLiteral("/modules/setting/apConfig.bin"), QSettings::IniFormat);
        for (const auto &[element, value] : subject.options)
            apConfig.setValue(QStringLiteral("common/%1").arg(element), value);
    }
    QElapsedTimer clock;
    clock.start();
    if (subject.bare) {
        bare.setProcessEnvironment(env);
        bare.start(QStringLiteral(Q5_BENCH_BIN_DIR "/q5bench_barewindow"), {});
        if (!bare.waitForStarted(5000))
            return run;
    } else {
        if (!x.startProgram({ QStringLiteral("--virtual-keyboard") }, env))
            return run;
        process = x.program();
    }
    QByteArray errors;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && process->state() == QProcess::Running) {
        if (run.frameMs < 0) {
            process->waitForReadyRead(0);
            errors += process->readAllStandardError();
            if (errors.contains(FirstFrameShown))
                run.frameMs = clock.elapsed();
        }
        if (run.pixelsMs < 0 && screen.painted())
            run.pixelsMs = clock.elapsed();
        if (run.frameMs >= 0 && run.pixelsMs >= 0)
            break;
        QThread::msleep(1);
    }
    if (run.frameMs < 0 || run.pixelsMs < 0) {
        std::fprintf(stderr, "%s painted nothing:\n%s\n", subject.label, errors.constData());
        run.frameMs = -1;
        return run;
    }
    // Until the screen holds still; the memory is read on the way.
    QByteArray last = screen.snapshot();
    qint64 lastChange = run.pixelsMs;
    while (!deadline.hasExpired() && clock.elapsed() - lastChange < StableMs) {
        QThread::msleep(10);
        const QByteArray now = screen.snapshot();
        if (now != last) {
            last = now;
            lastChange = clock.elapsed();
        }
        if (run.residentKiB < 0 && clock.elapsed() >= ResidentAtMs) {
            run.residentKiB = processstats::residentKiB(process->processId());
            run.split = residentSplit(process->processId());
        }
    }
    run.completeMs = lastChange;
    if (run.residentKiB < 0) {
        QThread::msleep(std::max<qint64>(0, ResidentAtMs - clock.elapsed()));
        run.residentKiB = processstats::residentKiB(process->processId());
        run.split = residentSplit(process->processId());
    }
    if (subject.tour) {
        if (!takePageTour(x)) {
            std::fprintf(stderr, "%s: the page tour did not finish\n", subject.label);
            run.frameMs = -1;
            return run;
        }
        run.touredKiB = processstats::residentKiB(process->processId());
        QThread::msleep(RestMs);
        run.restedKiB = processstats::residentKiB(process->processId());
        run.restedSplit = residentSplit(process->processId());
    }
    if (subject.bare) {
        bare.kill();
        bare.waitForFinished(2000);
    }
    return run;
}

template <typename T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Medians of each part, in MiB: "heap 11.5, anonymous 7.1, files 45.2".
QByteArray splitMedians(const std::vector<ResidentSplit> &splits)
{
    std::vector<long long> heap, anonymous, files;
    for (const ResidentSplit &split : splits) {
        heap.push_back(split.heap);
        anonymous.push_back(split.anonymous);
        files.push_back(split.files);
    }
    return QStringLiteral("heap %1, other anonymous %2, mapped files %3 MiB")
        .arg(median(heap) / 1024.0, 0, 'f', 1)
        .arg(median(anonymous) / 1024.0, 0, 'f', 1)
        .arg(median(files) / 1024.0, 0, 'f', 1)
        .toUtf8();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 7;
    processstats::setDefaultEnv("Q5_DATA_DIR", Q5_BENCH_DATA_DIR);
    processstats::setDefaultEnv("Q5_BIN_DIR", Q5_BENCH_BIN_DIR);

    // A photo-sized custom background.
    QTemporaryDir pictures;
    const QString big = pictures.filePath(QStringLiteral("background-4000x3000.png"));
    {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, 4000, 3000);
        g.setColorAt(0, QColor(0x20, 0x40, 0x80));
        g.setColorAt(1, QColor(0xc0, 0x80, 0x40));
        p.fillRect(image.rect(), g);
        p.end();
        image.save(big);
    }

    // A sound server named, as a desktop session has one: the sounds load their libraries (the
    // connection itself fails, nothing answers there). Without one they load nothing.
    const QString soundServer = QStringLiteral("unix:") + pictures.filePath(QStringLiteral("no-server"));
    std::vector<Subject> subjects = {
        { "bare Qt Quick window, software renderer", true, true, false, {}, {}, {}, {}, {}, {}, {}, {}, {},
            {} },
        { "q5config, software renderer", false, true, true, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} },
        { "q5config, software, animations off", false, true, false, { { 3, QStringLiteral("1") } }, {}, {},
            {}, {}, {}, {}, {}, {}, {} },
        { "q5config, software, 4000x3000 background", false, true, false,
            { { 5, QStringLiteral("true") }, { 6, QStringLiteral("file:") + big } }, {}, {}, {}, {}, {}, {},
            {}, {}, {} },
        { "q5config, software, a sound server", false, true, false, {},
            { { QStringLiteral("PULSE_SERVER"), soundServer } }, {}, {}, {}, {}, {}, {}, {}, {} },
        { "q5config, default renderer", false, false, false, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} },
    };
    if (argc > 2) {
        const char *part = argv[2];
        subjects.erase(std::remove_if(subjects.begin() + 1, subjects.end(),
                           [part](const Subject &s) { return !std::strstr(s.label, part); }),
            subjects.end());
    }
    for (int i = 0; i < runs; ++i) {
        for (Subject &s : subjects) {
            const Run run = measureOnce(s);
            if (run.frameMs < 0)
                return 1;
            s.frames.push_back(run.frameMs);
            s.pixels.push_back(run.pixelsMs);
            s.complete.push_back(run.completeMs);
            s.memory.push_back(run.residentKiB);
            s.memorySplit.push_back(run.split);
            if (s.tour) {
                s.toured.push_back(run.touredKiB);
                s.rested.push_back(run.restedKiB);
                s.restedSplit.push_back(run.restedSplit);
            }
            std::printf("run %d, %s: first frame %lld ms, first pixels %lld ms, complete %lld ms, resident "
                        "%.1f MiB\n",
                i + 1, s.label, static_cast<long long>(run.frameMs), static_cast<long long>(run.pixelsMs),
                static_cast<long long>(run.completeMs), run.residentKiB / 1024.0);
            if (s.tour)
                std::printf("  after the page tour %.1f MiB, %lld s later %.1f MiB\n", run.touredKiB / 1024.0,
                    static_cast<long long>(RestMs / 1000), run.restedKiB / 1024.0);
            std::fflush(stdout);
        }
    }
    const double bareFrame = double(median(subjects[0].frames));
    const double barePixels = double(median(subjects[0].pixels));
    const double bareComplete = double(median(subjects[0].complete));
    const double bareMemory = double(median(subjects[0].memory));
    const auto shipped = std::find_if(subjects.begin(), subjects.end(), [](const Subject &s) {
        return !s.bare && s.options.empty() && s.environment.empty() && s.softwareRenderer;
    });
    const double shippedMemory
        = double(median(shipped != subjects.end() ? shipped->memory : subjects[0].memory));
    std::printf(
        "\nmedians of %d interleaved runs (Xvfb, time from launch; x: against the bare window):\n", runs);
    std::printf("%-42s %16s %16s %16s %16s %12s\n", "", "first frame", "first pixels", "complete",
        "RSS at 2 s", "RSS added");
    for (const Subject &s : subjects) {
        const double frame = double(median(s.frames));
        const double pixels = double(median(s.pixels));
        const double complete = double(median(s.complete));
        const double memory = double(median(s.memory));
        std::printf("%-42s %8.0f ms %5.2fx %8.0f ms %5.2fx %8.0f ms %5.2fx %7.1f MiB %5.2fx %+8.1f MiB\n",
            s.label, frame, frame / bareFrame, pixels, pixels / barePixels, complete, complete / bareComplete,
            memory / 1024.0, memory / bareMemory, (memory - shippedMemory) / 1024.0);
    }
    std::printf("RSS added: against q5config as shipped, software renderer\n");
    for (const Subject &s : subjects)
        std::printf("%-42s RSS at 2 s: %s\n", s.label, splitMedians(s.memorySplit).constData());
    // With nothing to play at start, the first screen should be complete within twice the bare
    // window's time.
    for (const Subject &s : subjects) {
        if (std::strstr(s.label, "animations off"))
            std::printf(
                "animations off: first screen complete %.2fx the bare window's (goal: at most 2.0x)\n",
                double(median(s.complete)) / bareComplete);
    }
    for (const Subject &s : subjects) {
        if (!s.tour)
            continue;
        const double toured = double(median(s.toured)), rested = double(median(s.rested));
        std::printf("%s, after the page tour: RSS %.1f MiB %.2fx; %lld s later %.1f MiB %.2fx\n", s.label,
            toured / 1024.0, toured / bareMemory, static_cast<long long>(RestMs / 1000), rested / 1024.0,
            rested / bareMemory);
        std::printf("%s, %lld s after the page tour: %s\n", s.label, static_cast<long long>(RestMs / 1000),
            splitMedians(s.restedSplit).constData());
    }
    return 0;
}
