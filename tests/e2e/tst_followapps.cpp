// SPDX-License-Identifier: GPL-3.0-or-later
// Profiles that follow the focused application, headless (--follow-apps) and in the window, under a
// real window manager: openbox keeps _NET_ACTIVE_WINDOW, two small X clients with their own
// WM_CLASS take the focus in turn through xdotool, and the virtual keyboard's state file shows
// each switch.
#include "programfiles.h"
#include "xsession.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <unistd.h>

namespace {
struct Client {
    std::unique_ptr<QProcess> process;
    QString window;
};

// The CPU time (user + system) of a process, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// Waits, checking every millisecond, until the keyboard's profile byte is `profile`; returns the
// milliseconds it took, or -1.
qint64 waitForProfile(
    const QString &state, const QByteArray &profile, const QElapsedTimer &since, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (stateValue(state, QStringLiteral("fw/profile")) == profile)
            return since.elapsed();
        QThread::msleep(1);
    }
    return -1;
}
bool startWindowManager(XSession &x, QProcess &wm)
{
    wm.setProcessEnvironment(x.environment());
    wm.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    if (!wm.waitForStarted(5000))
        return false;
    // Ready once it has announced itself on the root window.
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        QProcess xprop;
        xprop.setProcessEnvironment(x.environment());
        xprop.start(
            QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") });
        if (xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("window id"))
            return true;
        QThread::msleep(50);
    }
    return false;
}

bool startClient(XSession &x, Client &client, const QString &instance, const QString &cls)
{
    // A window mapped while openbox is still settling in can stay unmanaged: start it again then.
    for (int attempt = 0; attempt < 4; ++attempt) {
        client.process = std::make_unique<QProcess>();
        client.process->setProcessEnvironment(x.environment());
        client.process->start(
            QStringLiteral(WMCLASS_CLIENT), { instance, cls, instance + QStringLiteral(" window") });
        if (!client.process->waitForStarted(5000))
            return false;
        const QDeadlineTimer deadline(3000);
        while (!deadline.hasExpired()) {
            QByteArray out;
            // By its title: xdotool reads no WM_CLASS written as UTF-8.
            if (x.xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--name"), QStringLiteral("^%1 window$").arg(instance) },
                    &out)
                && !out.trimmed().isEmpty()) {
                client.window = QString::fromLatin1(out.trimmed().split('\n').last());
                return true;
            }
            QThread::msleep(50);
        }
        client.process->kill();
        client.process->waitForFinished(3000);
    }
    return false;
}

// openbox, a game and an editor window, and rules for the game only (profile 4; profile 2 is the
// default; the class is written in other case, which matches). The game's class is not ASCII, so
// its WM_CLASS is UTF-8, and only the class matches the rule.
struct Desktop {
    XSession x;
    QProcess wm;
    Client game, editor;
    QTemporaryDir dir;
    QString state = dir.filePath(QStringLiteral("vk.ini"));

    bool start()
    {
        if (!startWindowManager(x, wm)
            || !startClient(x, game, QStringLiteral("alphagame"), QStringLiteral("AlphaGäme"))
            || !startClient(x, editor, QStringLiteral("betaedit"), QStringLiteral("BetaEdit")))
            return false;
        QFile rules(x.modulesPath(QStringLiteral("setting/appRules.bin")));
        return rules.open(QIODevice::WriteOnly)
            && rules.write("[follow]\nenabled=true\ndefaultProfile=2\n\n[rules]\n1\\class="
                           "alphaG\xc3\x84ME\n1\\profile=4\nsize=1\n")
            > 0;
    }

    // Activates the game and the editor in turn; the milliseconds from each activation until the
    // keyboard's profile byte shows the rule's profile or the default (-1: never). afterFocus gets
    // the part after xdotool saw the window active.
    QList<qint64> switchRounds(int rounds, const QString &stateFile, QList<qint64> *afterFocus)
    {
        QList<qint64> latencies;
        for (int round = 0; round < rounds; ++round) {
            for (const auto &[client, profile] :
                { std::pair { &game, QByteArray("03") }, { &editor, QByteArray("01") } }) {
                QElapsedTimer since;
                since.start();
                if (!x.xdotool(
                        { QStringLiteral("windowactivate"), QStringLiteral("--sync"), client->window }))
                    return { -1 };
                const qint64 focused = since.elapsed();
                latencies.append(waitForProfile(stateFile, profile, since, 5000));
                afterFocus->append(latencies.last() - focused);
            }
        }
        return latencies;
    }

    ~Desktop()
    {
        for (Client *c : { &game, &editor }) {
            if (c->process) {
                c->process->kill();
                c->process->waitForFinished(3000);
            }
        }
        wm.terminate();
        wm.waitForFinished(3000);
    }
};

void report(const char *what, QList<qint64> latencies, QList<qint64> afterFocus)
{
    std::sort(latencies.begin(), latencies.end());
    std::sort(afterFocus.begin(), afterFocus.end());
    qInfo("%s: activation to profile switch on the keyboard: median %lld ms, longest %lld ms over %d "
          "switches; after the window was active: median %lld ms, longest %lld ms",
        what, latencies.at(latencies.size() / 2), latencies.last(), int(latencies.size()),
        afterFocus.at(afterFocus.size() / 2), afterFocus.last());
}

// Why the desktop cannot be had here; empty when it can.
QString missingDesktop(const Desktop &d)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        return QStringLiteral("openbox or xprop is not installed (tools/deps.sh --test)");
    return d.x.isValid() ? QString() : d.x.errorString();
}
} // namespace

class tst_FollowApps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headlessFollowerSwitchesProfiles();
    void windowFollowsAndHeadlessDefers();
};

void tst_FollowApps::headlessFollowerSwitchesProfiles()
{
    Desktop d;
    if (const QString missing = missingDesktop(d); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QVERIFY2(d.start(), "openbox or the clients did not start");
    QVERIFY(d.x.startProgram(
        { QStringLiteral("--virtual-keyboard=") + d.state, QStringLiteral("--follow-apps") }));
    QTRY_VERIFY_WITH_TIMEOUT(d.x.programStderr().contains("follow: watching"), 15000);

    QList<qint64> afterFocus;
    const QList<qint64> latencies = d.switchRounds(3, d.state, &afterFocus);
    QVERIFY2(!latencies.contains(-1), d.x.programStderr().constData());
    report("headless", latencies, afterFocus);
    // The profile file of the game's profile took the keyboard's lighting, as a profile click does.
    QCOMPARE(profileList(d.x.modulesPath(QStringLiteral("setting/p4.bin")), QStringLiteral("color/ledType"))
                 .size(),
        7);

    // At rest nothing runs: no polling while the focus stays put. Here nothing is meant to happen,
    // so the wait is a fixed span on purpose: a poll would show as CPU time spent in it. Only the
    // follower's own CPU time counts, so a busy machine does not make the check fail.
    const qint64 pid = d.x.program()->processId();
    const qint64 before = cpuTicks(pid);
    QTest::qWait(3000);
    const qint64 used = cpuTicks(pid) - before;
    qInfo("CPU at rest: %lld clock ticks (of %ld per second) in 3 s", used, sysconf(_SC_CLK_TCK));
    QVERIFY2(used <= 3, qPrintable(QString::number(used)));
    QCOMPARE(int(d.x.programStderr().count("failed:")), 0);

    // At logout the X server goes, and the follower ends with it.
    d.x.stopServer();
    int exitCode = -1;
    QVERIFY2(d.x.waitForExit(15000, &exitCode), "the follower outlived its display");
    QCOMPARE(exitCode, 0);
    QVERIFY(d.x.programStderr().contains("the display is gone"));
}

void tst_FollowApps::windowFollowsAndHeadlessDefers()
{
    Desktop d;
    if (const QString missing = missingDesktop(d); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QVERIFY2(d.start(), "openbox or the clients did not start");
    d.x.switchAnimationsOff();
    QVERIFY(d.x.startProgram({ QStringLiteral("--virtual-keyboard=") + d.state }));
    // A busy start takes no profile clicks yet: switch once the first page is shown.
    QVERIFY2(d.x.waitForStart(), d.x.programStderr().constData());

    // A headless follower started beside the window leaves the switching to it.
    QTemporaryDir other;
    const QString otherState = other.filePath(QStringLiteral("vk.ini"));
    QProcess headless;
    headless.setProcessEnvironment(d.x.environment());
    headless.start(d.x.programDir() + QStringLiteral("/q5config"),
        { QStringLiteral("--virtual-keyboard=") + otherState, QStringLiteral("--follow-apps") });
    QVERIFY(headless.waitForStarted(5000));
    QByteArray headlessErr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (headlessErr += headless.readAllStandardError()).contains("follow: watching"), 15000);

    // The window runs a profile button click for each focus change.
    QList<qint64> afterFocus;
    const QList<qint64> latencies = d.switchRounds(2, d.state, &afterFocus);
    QVERIFY2(!latencies.contains(-1), d.x.programStderr().constData());
    report("window", latencies, afterFocus);
    QTRY_VERIFY_WITH_TIMEOUT(
        (headlessErr += headless.readAllStandardError()).contains("left to the open window"), 5000);
    QVERIFY(stateValue(otherState, QStringLiteral("fw/profile")) != "03");
    headless.terminate();
    QVERIFY(headless.waitForFinished(5000));
    for (const QByteArray &marker : documentWarningMarkers())
        QVERIFY2(!d.x.programStderr().contains(marker), d.x.programStderr().constData());
}

QTEST_GUILESS_MAIN(tst_FollowApps)
#include "tst_followapps.moc"
