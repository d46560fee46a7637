// SPDX-License-Identifier: GPL-3.0-or-later
// The X session's waits on a program that never gets there: the test's output then tells where the
// program is, so a start that hangs once in CI can be understood from its log alone.
#include "xsession.h"

#include <QtTest>

namespace {

// Small shell commands take the place of the real program, so that each outcome is known
// beforehand: still running without a window, ended with a given code, or started with the X
// server gone. Each test clears g_warnings, has keepWarnings() installed for a single wait and
// expects exactly one warning from it, whose wording is then checked. The list is global because a
// Qt message handler is a plain function without state of its own.
QStringList g_warnings;

// Messages are not passed on to the previous handler, so expected reports stay out of the test's
// own log; other types are dropped.
void keepWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

} // namespace

class tst_SessionWaits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void givingUpTellsWhereTheProgramIs_data();
    void givingUpTellsWhereTheProgramIs();
    void anEndedProgramGetsALineAboutItsEnd();
    void aServerGoneFromUnderTheProgramIsTold();
};

void tst_SessionWaits::givingUpTellsWhereTheProgramIs_data()
{
    QTest::addColumn<QString>("wait");
    QTest::addColumn<QString>("awaited");
    QTest::newRow("window") << "window"
                            << "without its window";
    QTest::newRow("start") << "start"
                           << "without its first page";
    QTest::newRow("exit") << "exit"
                          << "without its end";
}

void tst_SessionWaits::givingUpTellsWhereTheProgramIs()
{
    QFETCH(QString, wait);
    QFETCH(QString, awaited);
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    // Says something, then sleeps without a window.
    QVERIFY(x.startCommand("/bin/sh", { "-c", "echo said before sleeping >&2; exec sleep 120" }));

    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    // 1.5 seconds is far less than the 120 the command sleeps, so the program is still alive when
    // the wait gives up.
    const bool reached = wait == "window" ? x.waitForWindow(1500)
        : wait == "start"                 ? x.waitForStart(1500)
                                          : x.waitForExit(1500);
    // Restored before the checks, since a failing QVERIFY returns at once and would leave the
    // handler installed.
    qInstallMessageHandler(previous);
    QVERIFY(!reached);

    QCOMPARE(g_warnings.size(), 1);
    const QString report = g_warnings.first();
    QVERIFY2(report.contains(awaited), qPrintable(report));
    // The process state, the program's own windows, the session's and its call stacks.
    for (const char *part : { "process: state S", "its windows: none", "Root window id", "nanosleep" })
        QVERIFY2(report.contains(part), qPrintable(QStringLiteral("no %1 in:\n%2").arg(part, report)));
    QVERIFY2(report.contains("X server " + x.display() + ": running"), qPrintable(report));
    // What it wrote to stderr was read while waiting.
    QVERIFY2(report.contains("said before sleeping"), qPrintable(report));
}

void tst_SessionWaits::anEndedProgramGetsALineAboutItsEnd()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    // An uncommon exit code, to be found again as "exit code 3" in the report.
    QVERIFY(x.startCommand("/bin/sh", { "-c", "exit 3" }));
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    const bool shown = x.waitForWindow(30000);
    qInstallMessageHandler(previous);
    QVERIFY(!shown);
    QCOMPARE(g_warnings.size(), 1);
    QVERIFY2(g_warnings.first().startsWith(
                 "sh ended (exit code 3) without its window; X server " + x.display() + ": running"),
        qPrintable(g_warnings.first()));
}

void tst_SessionWaits::aServerGoneFromUnderTheProgramIsTold()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    // The server goes first, so it is already gone when the command starts and ends.
    x.stopServer();
    QVERIFY(x.startCommand("/bin/sh", { "-c", "exit 1" }));
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    QVERIFY(!x.waitForWindow(30000));
    qInstallMessageHandler(previous);
    // How the server went down decides the wording, and either form is accepted.
    QCOMPARE(g_warnings.size(), 1);
    QVERIFY2(g_warnings.first().contains(x.display() + ": killed, its log:")
            || g_warnings.first().contains(x.display() + ": ended with"),
        qPrintable(g_warnings.first()));
}

QTEST_GUILESS_MAIN(tst_SessionWaits)
#include "tst_sessionwaits.moc"
