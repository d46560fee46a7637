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
