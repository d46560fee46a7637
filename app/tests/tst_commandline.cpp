// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <QtTest>

class tst_CommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parses_data();
    void parses();
};

void tst_CommandLine::parses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("exitNow");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("virtualKeyboard");
    QTest::addColumn<QString>("stateFile");
    QTest::addColumn<QString>("traceFile");

    QTest::newRow("plain") << QStringList() << false << 0 << false << QString() << QString();
    QTest::newRow("virtual") << QStringList { "--virtual-keyboard" } << false << 0 << true << QString()
                             << QString();
    QTest::newRow("virtual with state") << QStringList { "--virtual-keyboard=/tmp/kb.ini" } << false << 0
                                        << true << "/tmp/kb.ini" << QString();
    QTest::newRow("empty state file")
        << QStringList { "--virtual-keyboard=" } << true << 2 << true << QString() << QString();
    QTest::newRow("trace") << QStringList { "--hid-trace=/tmp/t.log" } << false << 0 << false << QString()
                           << "/tmp/t.log";
    QTest::newRow("unknown option") << QStringList { "--bogus" } << true << 2 << false << QString()
                                    << QString();
    QTest::newRow("stray argument") << QStringList { "extra" } << true << 2 << false << QString()
                                    << QString();
    QTest::newRow("help") << QStringList { "--help" } << true << 0 << false << QString() << QString();
    QTest::newRow("version") << QStringList { "--version" } << true << 0 << false << QString() << QString();
}

void tst_CommandLine::parses()
{
    QFETCH(QStringList, args);
    args.prepend(QStringLiteral("q5config"));
    const CommandLine cmd = parseCommandLine(args);
    QTEST(cmd.exitNow, "exitNow");
    QTEST(cmd.exitCode, "exitCode");
    QTEST(cmd.virtualKeyboard, "virtualKeyboard");
    QTEST(cmd.stateFile, "stateFile");
    QTEST(cmd.traceFile, "traceFile");
    if (cmd.exitNow)
        QVERIFY(!cmd.message.isEmpty());
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
