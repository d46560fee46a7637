// SPDX-License-Identifier: GPL-3.0-or-later
// The real program against its virtual keyboard, driven from outside as a user would: the
// lighting key (SIGUSR1) reaches the current profile file, unplugging (SIGUSR2) leads to a device
// check that finds nothing, and --hid-trace records the calls.
#include "programfiles.h"
#include "xsession.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

class tst_VirtualKeyboardProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signalsAndTrace();
};

void tst_VirtualKeyboardProgram::signalsAndTrace()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("vk.ini"));
    const QString trace = dir.filePath(QStringLiteral("trace.txt"));
    {
        QFile f(state);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[p0]\nledType=053F040007E03C\n"); // effect 5
    }
    QVERIFY2(x.startProgram(
                 { QStringLiteral("--virtual-keyboard=") + state, QStringLiteral("--hid-trace=") + trace }),
        x.programStderr().constData());
    QVERIFY(x.waitForWindow());
    const qint64 pid = x.program()->processId();

    // Start-up synchronised with the keyboard: it asked for the firmware version.
    QTRY_VERIFY_WITH_TIMEOUT(
        fileContent(trace).contains("send_feature_report virtual:q5-0/command 0080"), 10000);

    // The lighting key: next effect on the keyboard, and the notification lands in profile 1.
    QCOMPARE(::kill(pid_t(pid), SIGUSR1), 0);
    QTRY_COMPARE_WITH_TIMEOUT(
        stateValue(state, QStringLiteral("p0/ledType")), QByteArray("063F040007E03C"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(
        profileList(x.modulesPath(QStringLiteral("setting/p1.bin")), QStringLiteral("color/ledType")),
        QList<int>({ 6, 63, 4, 0, 7, 224, 60 }), 10000);
    QVERIFY(
        fileContent(trace).contains("read_timeout virtual:q5-0/notification 01880000063f040007e03c00 -> 12"));

    // Unplugged: the listener notices and the device check 2048 ms later finds nothing.
    QCOMPARE(::kill(pid_t(pid), SIGUSR2), 0);
    QTRY_VERIFY_WITH_TIMEOUT(fileContent(trace).contains("enumerate 1209:0007 -> 0"), 10000);
    // Plugged back: found again.
    const int found = int(fileContent(trace).count("enumerate 1209:0007 virtual:q5-0/command"));
    QCOMPARE(::kill(pid_t(pid), SIGUSR2), 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        fileContent(trace).count("enumerate 1209:0007 virtual:q5-0/command") > found, 10000);

    const QByteArray err = x.programStderr();
    QVERIFY2(err.contains("Device removed"), err.constData());
    QCOMPARE(err.count("Device removed"), 1);
}

QTEST_GUILESS_MAIN(tst_VirtualKeyboardProgram)
#include "tst_virtualkeyboardprogram.moc"
