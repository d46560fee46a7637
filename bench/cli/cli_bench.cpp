// SPDX-License-Identifier: GPL-3.0-or-later
// Wall time of each command-line action on the virtual keyboard, beside a minimal QtCore program
// and beside the same action run by the window's executable, and the shared objects each maps (the
// dynamic loader's own list, so modules opened later count too). Medians of interleaved runs, in a
// private copy of the program and its data tree.
#include "processstats.h"
#include "testmodules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

// Times each subject once per round, so that a change in machine load falls on all of them alike,
// then prints each median as a multiple of the first subject's. A second pass starts four program
// and argument pairs with the loader's tracing on and lists what they map. The q5config runs share
// one state file and one exported profile, so an export has to come before the first import.
extern char **environ;

namespace {

// One program and argument list to time. Only successful runs add to the times, so the count
// printed at the end may be below the number of rounds.
struct Subject {
    const char *name;
    QString program;
    QStringList arguments;
    std::vector<double> ms;
};

// The monotonic clock does not jump when the system time is set, so a difference of two readings
// is a true duration.
double nowMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
}

// Runs the program to its end with its output thrown away; returns the wall time in ms, or -1.
double timedRun(const QString &program, const QStringList &arguments)
{
    // These arrays own the text that argv points into, so the list is filled completely first and
    // must stay alive and unchanged until the spawn.
    QList<QByteArray> bytes { QFile::encodeName(program) };
    for (const QString &a : arguments)
        bytes.append(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    // The argument array has to end with a null pointer, which is how its length is found.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double start = nowMs();
    pid_t pid = 0;
    // argv[0] is used as the path itself, without a PATH search. Failure comes back as a non-zero
    // error number, and there is then no child to wait for.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = nowMs() - start;
    // Exit codes 0 and 1 both count as a finished run; a higher code or death by a signal gives
    // -1, which the caller leaves out of the times.
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1 ? ms : -1;
}

// Takes a copy because it sorts, and the caller's times keep their order. An even count gives the
// upper middle value, an empty list -1.
double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The shared objects the dynamic loader maps for one run, by file name.
QStringList mappedObjects(const QString &program, const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes the glibc loader report each file it handles on standard error, where the program's
    // own messages arrive too; the pattern below picks out the loader's lines.
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    p.waitForFinished(30000);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    // The loader names a file in several kinds of line; this one appears when the object is
    // actually mapped. The 0 in brackets is the main link-map namespace.
    const QRegularExpression loaded(QStringLiteral("file=(\\S+)\\s+\\[0\\];\\s+generating link map"));
    QSet<QString> seen;
    QStringList objects;
    for (auto it = loaded.globalMatch(err); it.hasNext();) {
        const QString name = QFileInfo(it.next().captured(1)).fileName();
        // The set drops repeated names while the list keeps the order of loading.
        if (!seen.contains(name)) {
            seen.insert(name);
            objects.append(name);
        }
    }
    return objects;
}

// Matches on the start of the name, so libQt6Quick also covers libraries whose names continue from
// there, while libQt6Core does not match.
bool isGuiObject(const QString &name)
{
    static const QRegularExpression gui(
        QStringLiteral("^libQt6(Gui|Widgets|Quick|Qml|OpenGL|Multimedia|Network|DBus)|^libX11|^libxcb|^"
                       "libwayland|^libEGL|^libGL"));
    return gui.match(name).hasMatch();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An argument that is no number reads as 0 and is raised to one run.
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 15;
    processstats::setDefaultEnv("Q5_DATA_DIR", Q5_BENCH_DATA_DIR);
    processstats::setDefaultEnv("Q5_BIN_DIR", Q5_BENCH_BIN_DIR);
    // The actions need no display; without one --follow-apps stops at once, after its libraries are in.
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");

    QTemporaryDir dir;
    const QString bin = copyProgram(dir.path());
    const QString program = bin + QStringLiteral("/q5config");
    const QString window = bin + QStringLiteral("/q5config-window");
    const QString state = QStringLiteral("--virtual-keyboard=") + dir.filePath(QStringLiteral("state.bin"));
    const QString exported = dir.filePath(QStringLiteral("p1.pf"));
    // A file to import from the first export.
    timedRun(program, { state, QStringLiteral("--export-profile=1:") + exported });

    // Each round rewrites the exported file just before the import reads it, so the order of these
    // two entries matters.
    const QStringList actions[] = {
        { QStringLiteral("--status") },
        { QStringLiteral("--status"), QStringLiteral("--json") },
        { QStringLiteral("--set-profile=2") },
        { QStringLiteral("--export-profile=1:") + exported },
        { QStringLiteral("--import-profile=1:") + exported },
        { QStringLiteral("--apply-effect=WAVE") },
    };
    // The minimal program must stay first, because front() is taken as the baseline. The others
    // carry the state option as their first argument, which the printing relies on.
    std::vector<Subject> subjects;
    subjects.push_back({ "minimal QtCore program", QStringLiteral(Q5_BENCH_MINIMAL_CORE), {}, {} });
    for (const QStringList &action : actions)
        subjects.push_back({ "q5config", program, QStringList { state } + action, {} });
    subjects.push_back({ "q5config-window", window, { state, QStringLiteral("--status") }, {} });

    for (int i = 0; i < runs; ++i) {
        for (Subject &s : subjects) {
            const double ms = timedRun(s.program, s.arguments);
            if (ms >= 0)
                s.ms.push_back(ms);
        }
    }

    const double floor = median(subjects.front().ms);
    std::printf("Wall time, median of %d interleaved runs, virtual keyboard:\n", runs);
    for (const Subject &s : subjects) {
        // mid(1) drops the long state option from the label; the minimal program has no arguments,
        // and trimming removes the space left behind.
        const QString what = QStringLiteral("%1 %2").arg(QLatin1String(s.name), s.arguments.mid(1).join(' '));
        const double ms = median(s.ms);
        std::printf("  %-52s %7.1f ms  %5.2fx  (%zu runs)\n", qPrintable(what.trimmed()), ms, ms / floor,
            s.ms.size());
    }

    std::printf("\nShared objects mapped:\n");
    const QStringList probes[]
        = { { state, QStringLiteral("--status") }, { state, QStringLiteral("--follow-apps") } };
    struct Mapped {
        QString program;
        QStringList arguments;
    };
    // The first and last q5config pairs differ only in executable, so their lists show what the
    // window's program maps for the same --status.
    const Mapped mapped[] = { { QStringLiteral(Q5_BENCH_MINIMAL_CORE), {} }, { program, probes[0] },
        { program, probes[1] }, { window, probes[0] } };
    for (const Mapped &m : mapped) {
        const QStringList objects = mappedObjects(m.program, m.arguments);
        QStringList gui;
        for (const QString &o : objects) {
            if (isGuiObject(o))
                gui.append(o);
        }
        // The casts make the sizes match %lld, since printf does not convert its arguments.
        std::printf("  %s %s: %lld objects, %lld of Qt's GUI, networking or a display\n",
            qPrintable(QFileInfo(m.program).fileName()), qPrintable(m.arguments.mid(1).join(' ')),
            qlonglong(objects.size()), qlonglong(gui.size()));
        std::printf("    %s\n", qPrintable(objects.join(' ')));
    }
    return 0;
}
