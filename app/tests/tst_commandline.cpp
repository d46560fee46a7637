// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"
#include "fileguard.h"

#include <sys/stat.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>

namespace {
// Returns each option once, however often the text repeats it. The lookbehind stops a match from
// starting inside a longer word or a run of dashes, and a match has to end in a letter, so
// "--hid-trace=FILE" gives "--hid-trace" and a lone "--" gives nothing.
QSet<QString> longOptions(const QString &text)
{
    QSet<QString> names;
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*[a-z]"));
    for (QRegularExpressionMatchIterator it = option.globalMatch(text); it.hasNext();)
        names.insert(it.next().captured());
    return names;
}
} // namespace

// Table-driven checks of the command line, which is handled in two steps: parseCommandLine()
// judges the words alone, then resolveCommandLineFiles() makes paths absolute against a start
// directory and may still refuse them. Either step refuses by setting exitNow, exit code 2 and a
// message, so the tests look at exitNow after each step to pin down which one refused. The last
// test holds the shipped shell completions to the help text of the same parser.
class tst_CommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parses_data();
    void parses();
    void filesResolveAgainstTheStartDirectory_data();
    void filesResolveAgainstTheStartDirectory();
    void parsesActions_data();
    void parsesActions();
    void hidDevice_data();
    void hidDevice();
    void completionsOfferEveryOption_data();
    void completionsOfferEveryOption();
};

// The args leave out the program name, which parses() puts in front. Paths are expected just as
// typed, because this table covers parsing without the resolving step.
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
    // An equals sign with nothing after it is an error, unlike the bare option, which is valid
    // without a file. The virtualKeyboard flag is still expected to be set on the refused result.
    QTest::newRow("empty state file")
        << QStringList { "--virtual-keyboard=" } << true << 2 << true << QString() << QString();
    QTest::newRow("trace") << QStringList { "--hid-trace=/tmp/t.log" } << false << 0 << false << QString()
                           << "/tmp/t.log";
    QTest::newRow("unknown option") << QStringList { "--bogus" } << true << 2 << false << QString()
                                    << QString();
    QTest::newRow("stray argument") << QStringList { "extra" } << true << 2 << false << QString()
                                    << QString();
    QTest::newRow("help") << QStringList { "--help" } << true << 0 << false << QString() << QString();
    QTest::newRow("help-all") << QStringList { "--help-all" } << true << 0 << false << QString() << QString();
    QTest::newRow("version") << QStringList { "--version" } << true << 0 << false << QString() << QString();
}

// QTEST compares each field with the column of that name in the current row, so renaming a column
// means changing it here too.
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
    // Holds for exit code 0 as well: help and version end the program early and must have text to
    // show.
    if (cmd.exitNow)
        QVERIFY(!cmd.message.isEmpty());
}

// The option keeps its trailing "=" so that the test can join it to the name directly. Refused
// rows leave the last column empty, so an accepted path can never be written as an empty string
// here.
void tst_CommandLine::filesResolveAgainstTheStartDirectory_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("name"); // as typed; "<dir>" stands for the start directory
    QTest::addColumn<QString>("resolved"); // relative to the start directory; empty: refused
    QTest::newRow("relative state file") << "--virtual-keyboard="
                                         << "kb/state.ini"
                                         << "kb/state.ini";
    QTest::newRow("relative trace") << "--hid-trace="
                                    << "../t.log"
                                    << "../t.log";
    // The file does not exist: an absolute name is accepted without one and is not joined to the
    // start directory a second time.
    QTest::newRow("absolute stays") << "--hid-trace="
                                    << "<dir>/x.log"
                                    << "x.log";
    QTest::newRow("existing state file") << "--virtual-keyboard="
                                         << "regular"
                                         << "regular";
    QTest::newRow("state file is a pipe") << "--virtual-keyboard="
                                          << "pipe"
                                          << "";
    QTest::newRow("trace is a pipe") << "--hid-trace="
                                     << "pipe"
                                     << "";
    // Contains no "<dir>", so the name reaches the parser unchanged and points outside the
    // temporary directory.
    QTest::newRow("state file is a device") << "--virtual-keyboard="
                                            << "/dev/null"
                                            << "";
    // Resolves to the start directory itself, which exists but is no file to write to.
    QTest::newRow("trace is a directory") << "--hid-trace="
                                          << "."
                                          << "";
    QTest::newRow("state file too large") << "--virtual-keyboard="
                                          << "sparse"
                                          << "";
}

// Builds one directory holding every kind of file the rows name, then parses and resolves a single
// option against it. The test never changes its working directory, so a relative name can only
// come out right through the start argument.
void tst_CommandLine::filesResolveAgainstTheStartDirectory()
{
    QFETCH(QString, option);
    QFETCH(QString, name);
    QFETCH(QString, resolved);
    QTemporaryDir dir;
    // The start directory lies one level down, so that "../t.log" still ends up inside the
    // temporary directory.
    QVERIFY(QDir(dir.path()).mkpath("start/kb"));
    const QString start = dir.filePath("start");
    QCOMPARE(::mkfifo(QFile::encodeName(start + "/pipe").constData(), 0600), 0);
    QFile regular(start + "/regular");
    QVERIFY(regular.open(QIODevice::WriteOnly));
    QFile sparse(start + "/sparse");
    // Growing the file by resize gives it a length of 1073741824 bytes without writing any data,
    // which is enough to test the size limit.
    QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(1) << 30));
    name.replace("<dir>", start);
    CommandLine cmd = parseCommandLine({ "q5config", option + name });
    // Parsing accepts every row, pipes and devices included; only the resolving step below looks
    // at what the name refers to.
    QVERIFY(!cmd.exitNow);
    resolveCommandLineFiles(cmd, start);
    const QString file = option.startsWith("--hid") ? cmd.traceFile : cmd.stateFile;
    if (resolved.isEmpty()) {
        QVERIFY(cmd.exitNow);
        QCOMPARE(cmd.exitCode, 2);
        // Dropping the "=" leaves the option name, for example "--hid-trace", which the message
        // has to mention so that the user knows which file was refused.
        QVERIFY2(cmd.message.contains(option.chopped(1)), qPrintable(cmd.message));
    } else {
        QVERIFY(!cmd.exitNow);
        // cleanPath folds the dots: "<dir>/../t.log" is expected as "t.log" in the parent of the
        // start directory.
        QCOMPARE(file, QDir::cleanPath(start + "/" + resolved));
    }
    // Nothing was created or replaced.
    QCOMPARE(FileGuard::status(start + "/pipe", 1), FileGuard::Status::NotRegular);
    // Its folder kb does exist, so opening the file for writing could have created it; its absence
    // shows that resolving only worked out the path.
    QVERIFY(!QFileInfo::exists(start + "/kb/state.ini"));
}

// Rows with exit code 2 are compared no further than the refusal, so their remaining columns are
// only fillers. In the accepted rows, profile 0 and an empty file mean that the action carries
// none.
void tst_CommandLine::parsesActions_data()
{
    using Kind = CommandAction::Kind;
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode"); // -1: runs the action
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("file");

    const QString here = QStringLiteral("/start");
    QTest::newRow("status") << QStringList { "--status" } << -1 << int(Kind::Status) << 0 << QString();
    QTest::newRow("status json") << QStringList { "--status", "--json" } << -1 << int(Kind::Status) << 0
                                 << QString();
    QTest::newRow("set profile") << QStringList { "--set-profile=3", "--virtual-keyboard" } << -1
                                 << int(Kind::SetProfile) << 3 << QString();
    QTest::newRow("export, relative file from the current directory")
        << QStringList { "--export-profile=2:out/p.pf" } << -1 << int(Kind::ExportProfile) << 2
        << here + "/out/p.pf";
    // Only the first colon separates the profile from the file: "1:/tmp/a:b.pf" gives profile 1
    // and "/tmp/a:b.pf".
    QTest::newRow("import, file with a colon") << QStringList { "--import-profile=1:/tmp/a:b.pf" } << -1
                                               << int(Kind::ImportProfile) << 1 << "/tmp/a:b.pf";
    QTest::newRow("effect") << QStringList { "--apply-effect=wave,7" } << -1 << int(Kind::ApplyEffect) << 0
                            << QString();
    QTest::newRow("set profile, quiet")
        << QStringList { "--quiet", "--set-profile=3" } << -1 << int(Kind::SetProfile) << 3 << QString();
    // Following is a mode and not an action, so the kind stays None and the test reads followApps
    // instead.
    QTest::newRow("follow") << QStringList { "--follow-apps" } << -1 << int(Kind::None) << 0 << QString();
    // Each list is one refused command line, and its words joined by spaces name the row. Several
    // sit just past something accepted above: "wave,8" against "wave,7", or "--json" without the
    // "--status" it needs. Two actions together are refused, even when they are the same action
    // twice.
    for (const QStringList &bad : QList<QStringList> {
             { "--set-profile=two" },
             { "--set-profile=" },
             { "--export-profile=2" },
             { "--export-profile=x:f.pf" },
             { "--import-profile=2:" },
             { "--apply-effect=sparkle" },
             { "--apply-effect=wave,8" },
             { "--apply-effect=wave,3,0" },
             { "--apply-effect=wave,3,4,up" },
             { "--apply-effect=wave,3,4,left,9" },
             { "--apply-effect=wave,1,2,left,3,4" },
             { "--json" },
             { "--status", "--set-profile=2" },
             { "--set-profile=1", "--set-profile=2" },
             { "--follow-apps", "--status" },
             { "--quiet=yes", "--status" },
         })
        QTest::newRow(qPrintable(bad.join(' '))) << bad << 2 << int(Kind::None) << 0 << QString();
}

void tst_CommandLine::parsesActions()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    args.prepend(QStringLiteral("q5config"));
    CommandLine cmd = parseCommandLine(args);
    // A refused parse goes straight to the checks, so a bad row passes whether parsing or
    // resolving turned it down.
    if (!cmd.exitNow)
        resolveCommandLineFiles(cmd, QStringLiteral("/start"));
    if (exitCode >= 0) {
        QVERIFY(cmd.exitNow);
        QCOMPARE(cmd.exitCode, exitCode);
        QVERIFY2(cmd.message.contains(QLatin1String("q5config: ")), qPrintable(cmd.message));
        return;
    }
    QVERIFY2(!cmd.exitNow, qPrintable(cmd.message));
    QTEST(int(cmd.action.kind), "kind");
    QTEST(cmd.action.profile, "profile");
    QTEST(cmd.action.file, "file");
    // Both flags are expected exactly when their word is in the row, so new rows with "--quiet" or
    // "--follow-apps" need no extra column.
    QCOMPARE(cmd.followApps, args.contains(QLatin1String("--follow-apps")));
    QCOMPARE(cmd.action.quiet, args.contains(QLatin1String("--quiet")));
}

// The value is one or two paths separated by a comma, the command path first. An empty command
// column marks a row as refused.
void tst_CommandLine::hidDevice_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("command"); // relative to /start; empty: refused
    QTest::addColumn<QString>("notification");
    QTest::newRow("both") << QStringList { "--hid-device=/dev/hidraw3,/dev/hidraw4" } << "/dev/hidraw3"
                          << "/dev/hidraw4";
    QTest::newRow("command only") << QStringList { "--hid-device=/dev/hidraw3" } << "/dev/hidraw3"
                                  << "";
    // Each part is resolved on its own: "../n" against "/start" climbs to the root and becomes
    // "/n".
    QTest::newRow("relative") << QStringList { "--hid-device=m/hidraw0,../n" } << "/start/m/hidraw0"
                              << "/n";
    QTest::newRow("three") << QStringList { "--hid-device=a,b,c" } << ""
                           << "";
    QTest::newRow("empty part") << QStringList { "--hid-device=,b" } << ""
                                << "";
    QTest::newRow("no value") << QStringList { "--hid-device=" } << ""
                              << "";
    // Each option is valid alone; the row is refused because the two are given together.
    QTest::newRow("with the virtual keyboard")
        << QStringList { "--virtual-keyboard", "--hid-device=/dev/hidraw3" } << ""
        << "";
}

void tst_CommandLine::hidDevice()
{
    QFETCH(QStringList, args);
    QFETCH(QString, command);
    QFETCH(QString, notification);
    args.prepend(QStringLiteral("q5config"));
    CommandLine cmd = parseCommandLine(args);
    // These refusals have to come from parsing alone, since resolving has not run yet.
    if (command.isEmpty()) {
        QVERIFY(cmd.exitNow);
        QCOMPARE(cmd.exitCode, 2);
        QVERIFY2(cmd.message.contains("--hid-device"), qPrintable(cmd.message));
        return;
    }
    QVERIFY(!cmd.exitNow);
    resolveCommandLineFiles(cmd, QStringLiteral("/start"));
    QVERIFY(!cmd.exitNow);
    QCOMPARE(cmd.hidCommandPath, command);
    QCOMPARE(cmd.hidNotificationPath, notification);
}

void tst_CommandLine::completionsOfferEveryOption_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shell");
    QTest::newRow("bash") << "q5config.bash"
                          << "bash";
    QTest::newRow("zsh") << "_q5config"
                         << "zsh";
    QTest::newRow("fish") << "q5config.fish"
                          << "fish";
}

// The shipped completions offer the options and effect names of --help, no more and no fewer, and
// their shell reads them.
void tst_CommandLine::completionsOfferEveryOption()
{
    QFETCH(QString, file);
    QFETCH(QString, shell);
    const QString path = QStringLiteral(Q5_SOURCE_DIR "/packaging/completion/") + file;
    QFile script(path);
    QVERIFY(script.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(script.readAll());
    const CommandLine help = parseCommandLine({ QStringLiteral("q5config"), QStringLiteral("--help") });
    // fish names its long options without the dashes.
    if (shell == QLatin1String("fish"))
        text.replace(QRegularExpression(QStringLiteral("-c q5config (?:-s \\w )?-l ([a-z-]+)")),
            QStringLiteral(" --\\1"));
    // Compared as sets, so order and repetition do not matter, but an option missing on either
    // side fails.
    QCOMPARE(longOptions(text), longOptions(help.message));
    const QStringList effects = EffectChoice::names();
    // A dash counts as part of a name here, so "wave" is not found in a longer name such as
    // "wave-x".
    for (const QString &effect : effects)
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(effect))),
            qPrintable(effect));

    // Looked up only after the text checks, so those run even on a machine without the shell.
    const QString program = QStandardPaths::findExecutable(shell);
    if (program.isEmpty())
        QSKIP(qPrintable(shell + " is not installed (tools/deps.sh --test installs it)"));
    QProcess check;
    // With -n the shell reads the script and reports syntax errors without running any of it.
    check.start(program, { QStringLiteral("-n"), path });
    QVERIFY(check.waitForFinished(30000));
    QVERIFY2(check.exitCode() == 0, check.readAllStandardError().constData());
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
