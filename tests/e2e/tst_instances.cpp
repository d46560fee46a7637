// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs on one settings tree: the second raises the first one's window, says that it runs
// and writes nothing.
#include "programfiles.h"
#include "xsession.h"

#include <QtTest>

class tst_Instances : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondStartWritesNothing();
};

void tst_Instances::secondStartWritesNothing()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    QTemporaryDir outside;
    QVERIFY(x.startProgram({ "--virtual-keyboard=" + outside.filePath("first.ini") }));
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());
    const QString modules = x.modulesPath("");
    // The first program has finished writing what its start-up writes.
    QMap<QString, QByteArray> before = treeSnapshot(modules);
    const auto settled = [&] {
        QTest::qWait(300);
        const QMap<QString, QByteArray> now = treeSnapshot(modules);
        const bool same = now == before;
        before = now;
        return same;
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 15000);
    QVERIFY(before.contains("q5config.lock"));

    QProcess second;
    second.setProcessEnvironment(x.environment());
    second.start(x.programDir() + "/q5config",
        { "--virtual-keyboard=" + outside.filePath("second.ini"),
            "--hid-trace=" + outside.filePath("second.log") });
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    const QByteArray err = second.readAllStandardError();
    QVERIFY2(err.contains("already running"), err.constData());
    QVERIFY2(err.contains(QByteArray::number(x.program()->processId())), err.constData());
    // The running program was asked to show its window, and did.
    QVERIFY2(err.contains("its window has been raised"), err.constData());

    QCOMPARE(treeSnapshot(modules), before);
    QVERIFY(!QFileInfo::exists(outside.filePath("second.ini")));
    QVERIFY(!QFileInfo::exists(outside.filePath("second.log")));

    // Once the first has ended, a new start takes the tree.
    x.program()->terminate();
    QVERIFY(x.waitForExit(15000));
    QProcess third;
    third.setProcessEnvironment(x.environment());
    third.start(x.programDir() + "/q5config", { "--virtual-keyboard" });
    QVERIFY(third.waitForStarted());
    QVERIFY(!third.waitForFinished(3000));
    third.terminate();
    QVERIFY(third.waitForFinished(15000));
}

QTEST_GUILESS_MAIN(tst_Instances)
#include "tst_instances.moc"
