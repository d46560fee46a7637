// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program with --hid-device against the virtual keyboard served as hidraw nodes: its
// real transport and listener, driven from outside as a user would.
#include "hidrawserver.h"
#include "otheruser.h"
#include "programfiles.h"
#include "testmodules.h"
#include "xsession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

constexpr int Deadline = 15000;

void writeState(const QString &file, const QByteArray &ledType)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[p0]\nledType=" + ledType.toHex().toUpper() + "\n");
}

// Window coordinates of the lighting controls (as the lighting tests use them).
constexpr int MenuX = 83;
constexpr int MenuColorY = 272;
constexpr int EffectListX = 280;
constexpr int EffectListY = 181;
constexpr int ListRow = 22;
constexpr int ApplyX = 788;
constexpr int ApplyY = 257;
constexpr QRect MenuArea(0, 0, 171, 600);
constexpr QRect ControlsArea(171, 96, 829, 190); // above the keyboard picture, whose preview moves
constexpr QRect EffectListArea(EffectListX - 60, EffectListY, 120, ListRow * 8);

// Whether the picture shows more than one colour.
bool hasContent(const QImage &image)
{
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

// Waits until the area has something on it and stays unchanged for three looks in a row: the
// animation that brought it there has ended.
bool waitForStill(XSession &x, const QString &scratch, const QRect &area, int timeoutMs = Deadline)
{
    QElapsedTimer clock;
    clock.start();
    QImage previous;
    int same = 0;
    while (clock.elapsed() < timeoutMs) {
        if (!x.screenshot(scratch))
            return false;
        const QImage now = QImage(scratch).copy(area);
        same = (hasContent(now) && now == previous) ? same + 1 : 0;
        if (same == 2)
            return true;
        previous = now;
        QTest::qWait(150);
    }
    return false;
}

// Waits until the file stops changing (for three looks in a row) after it first differs from before.
QByteArray waitForSettledChange(const QString &file, const QByteArray &before)
{
    QElapsedTimer clock;
    clock.start();
    QByteArray last = before;
    int same = 0;
    while (clock.elapsed() < Deadline) {
        const QByteArray now = fileContent(file);
        same = (now != before && now == last) ? same + 1 : 0;
        if (same == 3)
            return now;
        last = now;
        QTest::qWait(200);
    }
    return QByteArray();
}

// Opens the colour page, picks INDUCTION BRIGHTEN and applies it; returns the keyboard's state file
// once the apply has settled.
QByteArray applyEffectFromTheUi(XSession &x, const QString &stateFile, const QString &scratch)
{
    const QByteArray before = fileContent(stateFile);
    if (!x.waitForWindow() || !x.waitForStart() || !waitForStill(x, scratch, MenuArea))
        return "start animation did not end";
    if (!x.click(MenuX, MenuColorY) || !waitForStill(x, scratch, ControlsArea))
        return "colour page did not open";
    if (!x.click(EffectListX, EffectListY) || !waitForStill(x, scratch, EffectListArea))
        return "effect list did not open";
    if (!x.click(EffectListX, EffectListY + ListRow * 7) || !waitForStill(x, scratch, ControlsArea))
        return "effect list did not close";
    if (!x.click(ApplyX, ApplyY))
        return "apply not clicked";
    return waitForSettledChange(stateFile, before);
}

} // namespace

class tst_HidrawProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notificationsOverTheRealPath();
    void permissionDeniedIsTold();
    void lightingApplyMatchesTheVirtualKeyboard();
};

void tst_HidrawProgram::notificationsOverTheRealPath()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("served.ini"));
    const QString trace = dir.filePath(QStringLiteral("trace.txt"));
    writeState(state, QByteArray::fromHex("053F040007E03C")); // effect 5
    HidrawServer server;
    Q5_START_HIDRAW_SERVER(server, { QStringLiteral("--state=") + state });

    QVERIFY2(x.startProgram({ server.hidDeviceArgument(), QStringLiteral("--hid-trace=") + trace }),
        x.programStderr().constData());
    QVERIFY(x.waitForWindow());
    const QByteArray command = server.commandNode().toLatin1();
    const QByteArray notification = server.notificationNode().toLatin1();
    // Start-up asked the served keyboard for its firmware version, through hidapi, and the
    // listener waits on the notification node.
    QTRY_VERIFY_WITH_TIMEOUT(
        fileContent(trace).contains("get_feature_report " + command + " 00800105"), Deadline);
    QTRY_VERIFY_WITH_TIMEOUT(fileContent(trace).contains("read_timeout " + notification), Deadline);

    // The lighting key: the next effect on the keyboard, and the notification in profile 1.
    const QString profile = x.modulesPath(QStringLiteral("setting/p1.bin"));
    QVERIFY(server.signal(SIGUSR1));
    QTRY_COMPARE_WITH_TIMEOUT(
        stateValue(state, QStringLiteral("p0/ledType")), QByteArray("063F040007E03C"), Deadline);
    QTRY_COMPARE_WITH_TIMEOUT(profileList(profile, QStringLiteral("color/ledType")),
        QList<int>({ 6, 63, 4, 0, 7, 224, 60 }), Deadline);

    // Unplugged: the nodes vanish; the listener says so once and ends.
    QVERIFY(server.signal(SIGUSR2));
    QTRY_VERIFY_WITH_TIMEOUT(x.programStderr().contains("Device removed"), Deadline);
    QVERIFY(!QFileInfo::exists(server.notificationNode()));
    const int opensBefore = int(fileContent(trace).count("open_path " + notification));

    // Plugged back: the device check that follows starts a new listener, and notifications flow again.
    QVERIFY(server.signal(SIGUSR2));
    QTRY_VERIFY_WITH_TIMEOUT(
        fileContent(trace).count("open_path " + notification + " - -> ok") > opensBefore, Deadline);
    QVERIFY(server.signal(SIGUSR1));
    QTRY_COMPARE_WITH_TIMEOUT(profileList(profile, QStringLiteral("color/ledType")),
        QList<int>({ 7, 63, 4, 0, 7, 224, 60 }), Deadline);

    QCOMPARE(x.program()->state(), QProcess::Running);
    const QByteArray err = x.programStderr();
    QCOMPARE(err.count("Device removed"), 1);
    QVERIFY2(!err.contains("permission denied"), err.constData());
    QVERIFY2(server.stop(), server.serverStderr().constData());
}

// A node only its owner may open, and the program run as another user: the user is told, and the
// program keeps running without a keyboard.
void tst_HidrawProgram::permissionDeniedIsTold()
{
    Q5_REQUIRE_OTHER_USER();
    HidrawServer server;
    Q5_START_HIDRAW_SERVER(server, { QStringLiteral("--mode=600"), QStringLiteral("--owner=0") });

    // The program's own copy, owned by the unprivileged user, which writes its settings there.
    QTemporaryDir dir;
    const QString programDir = copyProgram(dir.path());
    QVERIFY(OtherUser::takeOver(dir.path()));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    program.setProcessEnvironment(env);
    const QStringList command
        = OtherUser::commandLine(programDir + QStringLiteral("/q5config"), { server.hidDeviceArgument() });
    program.start(command.first(), command.mid(1));
    QVERIFY(program.waitForStarted());
    QByteArray err;
    const QByteArray expected = "permission denied on " + server.commandNode().toLatin1()
        + ": install packaging/70-q5config.rules, see README\n";
    QTRY_VERIFY2_WITH_TIMEOUT(
        (err += program.readAllStandardError()).contains(expected), err.constData(), Deadline);
    // Still running: no crash on the refused opens.
    QVERIFY(!program.waitForFinished(1000));
    program.terminate();
    QVERIFY(program.waitForFinished(Deadline) || (program.kill(), program.waitForFinished(Deadline)));
    err += program.readAllStandardError();
    QCOMPARE(err.count("permission denied on"), 1); // one device check, one message
    QVERIFY2(server.stop(), server.serverStderr().constData());
}

// An APPLY on the lighting page changes the served keyboard exactly as it changes the in-process one.
void tst_HidrawProgram::lightingApplyMatchesTheVirtualKeyboard()
{
    QTemporaryDir dir;
    const QString scratch = dir.filePath(QStringLiteral("screen.png"));
    const QString inProcessState = dir.filePath(QStringLiteral("in-process.ini"));
    const QString servedState = dir.filePath(QStringLiteral("served.ini"));
    // BREATHING, full brightness, speed 4, LOOP; backlight bytes to be kept
    for (const QString &state : { inProcessState, servedState })
        writeState(state, QByteArray::fromHex("013F040007A265"));

    QByteArray inProcess;
    {
        XSession x;
        if (!x.isValid())
            QSKIP(qPrintable(x.errorString()));
        QVERIFY2(x.startProgram({ QStringLiteral("--virtual-keyboard=") + inProcessState }),
            x.programStderr().constData());
        inProcess = applyEffectFromTheUi(x, inProcessState, scratch);
    }
    QVERIFY2(
        stateBlock(inProcessState, QStringLiteral("p0/ledType")) == QByteArray::fromHex("063F040007A265"),
        inProcess.constData());

    HidrawServer server;
    Q5_START_HIDRAW_SERVER(server, { QStringLiteral("--state=") + servedState });
    XSession x;
    QVERIFY2(x.startProgram({ server.hidDeviceArgument() }), x.programStderr().constData());
    const QByteArray served = applyEffectFromTheUi(x, servedState, scratch);
    QCOMPARE(served, inProcess);
    QCOMPARE(profileList(x.modulesPath(QStringLiteral("setting/p1.bin")), QStringLiteral("color/ledType")),
        QList<int>({ 6, 63, 4, 0, 7, 0xA2, 0x65 }));
    QVERIFY2(server.stop(), server.serverStderr().constData());
}

QTEST_GUILESS_MAIN(tst_HidrawProgram)
#include "tst_hidrawprogram.moc"
