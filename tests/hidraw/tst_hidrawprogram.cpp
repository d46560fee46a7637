// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program with --hid-device against the virtual keyboard served as hidraw nodes: its
// real transport and listener, driven from outside as a user would.
#include "hidrawserver.h"
#include "programfiles.h"
#include "testmodules.h"
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

constexpr int Deadline = 15000;

QByteArray fileContent(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeState(const QString &file, const QByteArray &ledType)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[p0]\nledType=" + ledType.toHex().toUpper() + "\n");
}

} // namespace

class tst_HidrawProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notificationsOverTheRealPath();
    void permissionDeniedIsTold();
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
}

// A node only its owner may open, and the program run as another user: the user is told, and the
// program keeps running without a keyboard.
void tst_HidrawProgram::permissionDeniedIsTold()
{
    if (::geteuid() != 0)
        QSKIP("running the program as another user needs root");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("setpriv (util-linux) is not installed");
    HidrawServer server;
    Q5_START_HIDRAW_SERVER(server, { QStringLiteral("--mode=600"), QStringLiteral("--owner=0") });

    // The program's own copy, owned by the unprivileged user, which writes its settings there.
    QTemporaryDir dir;
    const QString programDir = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(programDir));
    QVERIFY(QFile::copy(binDir() + QStringLiteral("/q5config"), programDir + QStringLiteral("/q5config")));
    copyTree(shippedDataDir(), programDir + QStringLiteral("/modules"));
    QCOMPARE(QProcess::execute(QStringLiteral("chown"),
                 { QStringLiteral("-R"), QStringLiteral("65534:65534"), dir.path() }),
        0);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    program.setProcessEnvironment(env);
    program.start(setpriv,
        { QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
            programDir + QStringLiteral("/q5config"), server.hidDeviceArgument() });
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
    QVERIFY(server.isRunning());
}

QTEST_GUILESS_MAIN(tst_HidrawProgram)
#include "tst_hidrawprogram.moc"
