// SPDX-License-Identifier: GPL-3.0-or-later
// Profiles that follow the focused application, headless (--follow-apps), under a real window
// manager: openbox keeps _NET_ACTIVE_WINDOW, two small X clients with their own WM_CLASS take the
// focus in turn through xdotool, and the virtual keyboard's state file shows each switch.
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
} // namespace

class tst_FollowApps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void focusSwitchesProfiles();

private:
    bool startWindowManager(XSession &x, QProcess &wm);
    bool startClient(XSession &x, Client &client, const QString &instance, const QString &cls);
};

bool tst_FollowApps::startWindowManager(XSession &x, QProcess &wm)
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

bool tst_FollowApps::startClient(XSession &x, Client &client, const QString &instance, const QString &cls)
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
            if (x.xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--classname"), QStringLiteral("^%1$").arg(instance) },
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

void tst_FollowApps::focusSwitchesProfiles()
{
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        QSKIP("openbox or xprop is not installed (tools/deps.sh --test)");
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    QProcess wm;
    QVERIFY2(startWindowManager(x, wm), "openbox did not start");
    Client game, editor;
    QVERIFY(startClient(x, game, QStringLiteral("alphagame"), QStringLiteral("AlphaGame")));
    QVERIFY(startClient(x, editor, QStringLiteral("betaedit"), QStringLiteral("BetaEdit")));

    // A rule for the game only; profile 2 is the default. A class spelt in other case matches.
    QFile rules(x.modulesPath(QStringLiteral("setting/appRules.bin")));
    QVERIFY(rules.open(QIODevice::WriteOnly));
    rules.write(
        "[follow]\nenabled=true\ndefaultProfile=2\n\n[rules]\n1\\class=alphaGAME\n1\\profile=4\nsize=1\n");
    rules.close();
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("vk.ini"));
    QVERIFY(
        x.startProgram({ QStringLiteral("--virtual-keyboard=") + state, QStringLiteral("--follow-apps") }));
    QTRY_VERIFY_WITH_TIMEOUT(x.programStderr().contains("follow: watching"), 15000);

    QList<qint64> latencies;
    for (int round = 0; round < 3; ++round) {
        for (const auto &[client, profile] :
            { std::pair { &game, QByteArray("03") }, { &editor, QByteArray("01") } }) {
            QElapsedTimer since;
            since.start();
            QVERIFY(
                x.xdotool({ QStringLiteral("windowactivate"), QStringLiteral("--sync"), client->window }));
            const qint64 ms = waitForProfile(state, profile, since, 5000);
            QVERIFY2(ms >= 0,
                qPrintable(
                    QStringLiteral("profile %1 not reached; stderr: %2")
                        .arg(QString::fromLatin1(profile), QString::fromLocal8Bit(x.programStderr()))));
            latencies.append(ms);
        }
    }
    // The profile file of the game's profile took the keyboard's lighting, as a profile click does.
    QCOMPARE(
        profileList(x.modulesPath(QStringLiteral("setting/p4.bin")), QStringLiteral("color/ledType")).size(),
        7);
    std::sort(latencies.begin(), latencies.end());
    qInfo("focus change to profile switch on the keyboard (xdotool activation included): median %lld ms, "
          "longest %lld ms over %d switches",
        latencies.at(latencies.size() / 2), latencies.last(), int(latencies.size()));

    // At rest nothing runs: no polling while the focus stays put.
    const qint64 pid = x.program()->processId();
    const qint64 before = cpuTicks(pid);
    QTest::qWait(3000);
    const qint64 used = cpuTicks(pid) - before;
    qInfo("CPU at rest: %lld clock ticks (of %ld per second) in 3 s", used, sysconf(_SC_CLK_TCK));
    QVERIFY2(used <= 3, qPrintable(QString::number(used)));

    const QByteArray err = x.programStderr();
    QCOMPARE(int(err.count("failed:")), 0);
    for (Client *c : { &game, &editor }) {
        c->process->kill();
        c->process->waitForFinished(3000);
    }
    wm.terminate();
    wm.waitForFinished(3000);
}

QTEST_GUILESS_MAIN(tst_FollowApps)
#include "tst_followapps.moc"
