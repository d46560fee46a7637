// SPDX-License-Identifier: GPL-3.0-or-later
// The real program given hostile files: relative and special command-line files, a pipe as the
// custom background. Each is refused or handled in bounded time, and nothing else is touched.
#include "xsession.h"

#include <QtTest>

#include <csignal>
#include <sys/stat.h>

namespace {

bool isPipe(const QString &path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

} // namespace

class tst_HostileInputs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handledInBoundedTime_data();
    void handledInBoundedTime();
};

void tst_HostileInputs::handledInBoundedTime_data()
{
    QTest::addColumn<QStringList>("arguments"); // "<pipe>" is a pipe in the start directory
    QTest::addColumn<bool>("starts"); // shows its window; otherwise exits with 2 and a message
    QTest::addColumn<QString>("createdInStart"); // a file that must appear in the start directory
    QTest::newRow("relative state file") << QStringList { "--virtual-keyboard=kb.ini" } << true << "kb.ini";
    QTest::newRow("relative trace") << QStringList { "--virtual-keyboard", "--hid-trace=t.log" } << true
                                    << "t.log";
    QTest::newRow("state file is a pipe") << QStringList { "--virtual-keyboard=<pipe>" } << false << "";
    QTest::newRow("trace is a pipe") << QStringList { "--virtual-keyboard", "--hid-trace=<pipe>" } << false
                                     << "";
    QTest::newRow("state file is a device") << QStringList { "--virtual-keyboard=/dev/null" } << false << "";
    QTest::newRow("background is a pipe")
        << QStringList { "--virtual-keyboard", "<background>" } << true << "";
}

void tst_HostileInputs::handledInBoundedTime()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, starts);
    QFETCH(QString, createdInStart);
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    // The program is started from the directory above its own.
    const QString start = QFileInfo(x.programDir()).absolutePath();
    const QString pipe = start + "/pipe";
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    if (arguments.removeAll("<background>")) {
        QSettings config(x.modulesPath("setting/apConfig.bin"), QSettings::IniFormat);
        config.setValue("common/5", true);
        config.setValue("common/6", "file:" + pipe);
    }
    arguments.replaceInStrings("<pipe>", pipe);
    QVERIFY(x.startProgram(arguments));
    if (starts) {
        QVERIFY2(x.waitForWindow(), x.programStderr().constData());
        if (!createdInStart.isEmpty()) {
            // The lighting key changes the keyboard's memory, which writes the state file.
            ::kill(pid_t(x.program()->processId()), SIGUSR1);
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(start + "/" + createdInStart).size() > 0, 15000);
            QVERIFY(!QFileInfo::exists(x.programDir() + "/" + createdInStart));
        }
        if (arguments.size() == 1 && arguments.first() == "--virtual-keyboard")
            QTRY_VERIFY_WITH_TIMEOUT(x.programStderr().contains("custom background not shown"), 15000);
        x.program()->terminate();
        QVERIFY(x.waitForExit(15000));
    } else {
        int code = -1;
        QVERIFY(x.waitForExit(15000, &code));
        QCOMPARE(code, 2);
        QVERIFY2(x.programStderr().contains("is not a regular file"), x.programStderr().constData());
    }
    // The special files are what they were.
    QVERIFY(isPipe(pipe));
    struct stat st { };
    QVERIFY(::stat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode));
}

QTEST_GUILESS_MAIN(tst_HostileInputs)
#include "tst_hostileinputs.moc"
