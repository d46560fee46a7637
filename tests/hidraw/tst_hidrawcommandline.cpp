// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line actions of the real program over the real hidapi, against the virtual keyboard
// served as hidraw nodes, with no display at all.
#include "hidrawserver.h"
#include "otheruser.h"
#include "programfiles.h"
#include "testmodules.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {
constexpr int Deadline = 15000;

struct Result {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the command line with no display: no DISPLAY, no Wayland, no Qt platform chosen.
Result run(const QStringList &command)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR" })
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    p.start(command.first(), command.mid(1));
    Result r;
    if (!p.waitForFinished(Deadline)) {
        p.kill();
        p.waitForFinished(Deadline);
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}
} // namespace

class tst_HidrawCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void actionsReachTheServedKeyboard();
    void permissionDeniedIsSaid();
    void actionsAtOnceTakeTurns();
};

void tst_HidrawCommandLine::actionsReachTheServedKeyboard()
{
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("vk.ini"));
    HidrawServer server;
    Q5_START_HIDRAW_SERVER(server, { QStringLiteral("--state=") + state });
    const QString program = copyProgram(dir.path()) + QStringLiteral("/q5config");
    const QString device = server.hidDeviceArgument();

    Result r = run({ program, device, QStringLiteral("--status"), QStringLiteral("--json") });
    QVERIFY2(r.code == 0, r.err.constData());
    const QJsonObject status = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(status.value(QLatin1String("found")).toBool(), true);
    QCOMPARE(status.value(QLatin1String("firmware")).toString(), QStringLiteral("01.05"));

    r = run({ program, device, QStringLiteral("--set-profile=3") });
    QVERIFY2(r.code == 0, r.err.constData());
    r = run({ program, device, QStringLiteral("--apply-effect=neon,5,7") });
    QVERIFY2(r.code == 0, r.err.constData());
    r = run({ program, device, QStringLiteral("--status") });
    QVERIFY2(r.out.contains("Profile: 3 of 5 (P03)"), r.out.constData());
    // A bad value sends nothing: the profile stays.
    r = run({ program, device, QStringLiteral("--set-profile=6") });
    QCOMPARE(r.code, 2);

    // Unplugged: the nodes are gone.
    QVERIFY(server.signal(SIGUSR2));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(server.commandNode()), Deadline);
    r = run({ program, device, QStringLiteral("--set-profile=1") });
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("no keyboard found"), r.err.constData());

    QVERIFY2(server.stop(), server.serverStderr().constData());
    QCOMPARE(stateValue(state, QStringLiteral("fw/profile")), QByteArray("02"));
    // NEON at level 5 (brightness 45) and the fastest speed, the rest as stored.
    QCOMPARE(stateBlock(state, QStringLiteral("p2/ledType")).left(3), QByteArray::fromHex("072D01"));
}

// Two programs with trees of their own act on one keyboard at the same time: they take turns on its
// node, so both succeed and their frames never mix.
void tst_HidrawCommandLine::actionsAtOnceTakeTurns()
{
    QTemporaryDir first, second;
    HidrawServer server;
    Q5_START_HIDRAW_SERVER(server, {});
    const QStringList programs = { copyProgram(first.path()) + QStringLiteral("/q5config"),
        copyProgram(second.path()) + QStringLiteral("/q5config") };
    const QStringList effects
        = { QStringLiteral("--apply-effect=static"), QStringLiteral("--apply-effect=wave") };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR" })
        env.remove(QString::fromLatin1(name));
    for (int pair = 0; pair < 10; ++pair) {
        QProcess a, b;
        for (QProcess *p : { &a, &b })
            p->setProcessEnvironment(env);
        a.start(programs[0], { server.hidDeviceArgument(), effects[0] });
        b.start(programs[1], { server.hidDeviceArgument(), effects[1] });
        for (QProcess *p : { &a, &b }) {
            QVERIFY(p->waitForFinished(Deadline));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                p->readAllStandardError().constData());
        }
    }
    QVERIFY2(server.stop(), server.serverStderr().constData());
}

// A node only its owner may open, and the action run as another user: it says so and exits 1.
void tst_HidrawCommandLine::permissionDeniedIsSaid()
{
    Q5_REQUIRE_OTHER_USER();
    HidrawServer server;
    Q5_START_HIDRAW_SERVER(server, { QStringLiteral("--mode=600"), QStringLiteral("--owner=0") });
    QTemporaryDir dir;
    const QString program = copyProgram(dir.path()) + QStringLiteral("/q5config");
    QVERIFY(OtherUser::takeOver(dir.path()));

    const Result r
        = run(OtherUser::commandLine(program, { server.hidDeviceArgument(), QStringLiteral("--status") }));
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains("permission denied on " + server.commandNode().toLatin1()), r.out.constData());
    QVERIFY2(server.stop(), server.serverStderr().constData());
}

QTEST_GUILESS_MAIN(tst_HidrawCommandLine)
#include "tst_hidrawcommandline.moc"
