// SPDX-License-Identifier: GPL-3.0-or-later
// Whole actions against a fresh virtual keyboard, traced with --hid-trace and compared line by line
// with the transcripts checked in beside this test.
#include "programfiles.h"
#include "testmodules.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Runs a copy of the program once per data row and compares the frames it traced with the
// transcript of that row. The data method supplies the arguments; the test fills in the directory,
// starts the process without display variables and checks its exit. With Q5_UPDATE_GOLDEN set it
// then rewrites the transcript instead of comparing.
constexpr int Deadline = 60000;
const QString goldenDir = QStringLiteral(Q5_GOLDEN_DIR);
} // namespace

class tst_GoldenTraces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void actionsSendTheCheckedInFrames_data();
    void actionsSendTheCheckedInFrames();
};

void tst_GoldenTraces::actionsSendTheCheckedInFrames_data()
{
    QTest::addColumn<QStringList>("arguments"); // {FILE} stands for a file of this directory
    // The row name is also the transcript's file name: this row reads apply.trace, so renaming a
    // row means renaming its file.
    QTest::newRow("apply") << QStringList { QStringLiteral("--apply-effect=user-define-3,5,7,,4") };
    QTest::newRow("profile-switch") << QStringList { QStringLiteral("--set-profile=3") };
    QTest::newRow("import") << QStringList { QStringLiteral("--import-profile=1:{FILE}import.pf") };
}

void tst_GoldenTraces::actionsSendTheCheckedInFrames()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const QString program = copyProgram(dir.path()) + QStringLiteral("/q5config");
    const QString trace = dir.filePath(QStringLiteral("action.trace"));
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("{FILE}"), goldenDir + QLatin1Char('/'));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    // A fresh keyboard each time (no state file), so every run sends the same frames.
    p.start(program,
        QStringList { QStringLiteral("--virtual-keyboard"), QStringLiteral("--hid-trace=") + trace }
            + arguments);
    // This also fails when the program could not be started, before the exit code is looked at.
    QVERIFY(p.waitForFinished(Deadline));
    QVERIFY2(
        p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());

    const QString golden = goldenDir + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag())
        + QStringLiteral(".trace");
    const QByteArray got = fileContent(trace);
    // Checked before the update branch, so a run that traced nothing cannot overwrite a
    // transcript.
    QVERIFY(!got.isEmpty());
    // Being set is enough: even an empty value or 0 rewrites the transcripts.
    if (qEnvironmentVariableIsSet("Q5_UPDATE_GOLDEN")) {
        QFile out(golden);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(got);
        QSKIP("transcript rewritten");
    }
    const QList<QByteArray> expected = fileContent(golden).split('\n');
    const QList<QByteArray> lines = got.split('\n');
    // Only the lines both sides have are compared here, so a mismatch is reported at the first
    // line that differs.
    for (int i = 0; i < std::min(lines.size(), expected.size()); ++i) {
        if (lines[i] != expected[i])
            QFAIL(qPrintable(
                QStringLiteral("line %1 of %2:\n  got      %3\n  expected %4")
                    .arg(i + 1)
                    .arg(golden, QString::fromLatin1(lines[i]), QString::fromLatin1(expected[i]))));
    }
    // Catches a trace that merely stops early or runs on: 10 lines equal to the first 10 of 12
    // pass the loop and fail here.
    QCOMPARE(lines.size(), expected.size());
}

QTEST_GUILESS_MAIN(tst_GoldenTraces)
#include "tst_goldentraces.moc"
