// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps the user's files and how: the installed layout's tree is the user's alone
// from the first start, a portable tree stays in use whatever it lacks, and without a home (or with
// a user tree that cannot be made) a one-shot action fails with the reason instead of writing
// somewhere else.
#include "programfiles.h"
#include "testmodules.h"

#include <QtTest>

#include <sys/stat.h>

namespace {

// The program is run in temporary directories with a one-shot action, and its exit code, stderr,
// files and permission bits are checked afterwards. install() lays out a prefix as after an
// installation, while portableTreeStaysInUse() takes a copy with modules/ beside the program.
// baseEnvironment() keeps the caller's own home out, so a test alone decides which data folder the
// program sees. modeOf() looks at the path itself, not at a link's target, and gives -1 where
// nothing can be looked up, which equals no expected mode.
int modeOf(const QString &path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

struct Run {
    int code = -1;
    QByteArray err;
};

// code stays -1 after a timeout or a crash, which differs from both the 0 and the 1 the tests
// expect. Only stderr is kept, as the reasons are searched for there.
Run runProgram(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    Run r;
    if (!p.waitForFinished(60000)) {
        // kill() only sends the signal; the wait after it sees the process end before p is
        // destroyed.
        p.kill();
        p.waitForFinished();
        r.err = "did not finish";
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = p.readAllStandardError();
    return r;
}

// Starts from an empty environment, not the caller's: HOME and XDG_DATA_HOME are absent until a
// test inserts them.
QProcessEnvironment baseEnvironment()
{
    QProcessEnvironment env;
    for (const char *name : { "PATH", "QT_QPA_PLATFORM", "LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS" }) {
        // An unset variable stays unset, which a program can tell from one set to nothing.
        if (qEnvironmentVariableIsSet(name))
            env.insert(QLatin1String(name), qEnvironmentVariable(name));
    }
    return env;
}

} // namespace

class tst_UserFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void installedTreeIsPrivateFromTheFirstStart();
    void noUsableUserTreeFailsWithTheReason_data();
    void noUsableUserTreeFailsWithTheReason();
    void portableTreeStaysInUse_data();
    void portableTreeStaysInUse();

private:
    // The program as installed: bin/q5config, the actions module in lib/q5config and
    // share/q5config/modules, nothing beside them.
    QString install(const QTemporaryDir &dir);
};

QString tst_UserFiles::install(const QTemporaryDir &dir)
{
    const QString bin = dir.filePath(QStringLiteral("prefix/bin"));
    // QFile::copy() creates no folders, so each target folder is made before its file is copied.
    QDir().mkpath(bin);
    QFile::copy(binDir() + QStringLiteral("/q5config"), bin + QStringLiteral("/q5config"));
    const QString lib = dir.filePath(QStringLiteral("prefix/lib/q5config"));
    QDir().mkpath(lib);
    QFile::copy(binDir() + QStringLiteral("/libq5actions.so"), lib + QStringLiteral("/libq5actions.so"));
    copyTree(shippedDataDir(), dir.filePath(QStringLiteral("prefix/share/q5config/modules")));
    return bin + QStringLiteral("/q5config");
}

void tst_UserFiles::installedTreeIsPrivateFromTheFirstStart()
{
    QTemporaryDir dir;
    const QString program = install(dir);
    const QString home = dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    QProcessEnvironment env = baseEnvironment();
    // With XDG_DATA_HOME unset, the data folder is .local/share below HOME, where the tree is
    // looked for further down.
    env.insert(QStringLiteral("HOME"), home);
    const QString state = home + QStringLiteral("/keyboard.ini");
    const QString trace = home + QStringLiteral("/trace.log");
    const Run r = runProgram(program,
        { QStringLiteral("--set-profile=2"), QStringLiteral("--virtual-keyboard=") + state,
            QStringLiteral("--hid-trace=") + trace },
        env);
    QVERIFY2(r.code == 0, r.err.constData());
    const QString tree = home + QStringLiteral("/.local/share/q5config");
    QCOMPARE(modeOf(tree), 0700);
    const QMap<QString, QByteArray> entries = treeSnapshot(tree);
    // These two make sure the tree was filled; on an empty one the loop below would pass without
    // checking anything.
    QVERIFY(entries.contains(QStringLiteral("setting/p1.bin")));
    QVERIFY(entries.contains(QStringLiteral("macro/Macro. 001.bin")));
    for (const QString &entry : entries.keys()) {
        // Folders need the execute bit to be entered, so they are held to 0700 and files to 0600.
        // Any bit for group or others fails.
        const QString path = tree + QLatin1Char('/') + entry;
        QVERIFY2(modeOf(path) == (QFileInfo(path).isDir() ? 0700 : 0600), qPrintable(entry));
    }
    // The keyboard state and the trace lie outside the tree, so the loop does not cover them.
    QCOMPARE(modeOf(state), 0600);
    QCOMPARE(modeOf(trace), 0600);
}

void tst_UserFiles::noUsableUserTreeFailsWithTheReason_data()
{
    QTest::addColumn<QString>("home"); // "-": unset; "file": a file where the data folder should be
    QTest::addColumn<QString>("reason");
    QTest::newRow("no HOME, no XDG_DATA_HOME") << "-"
                                               << "no home folder is known";
    QTest::newRow("data folder is a file") << "file"
                                           << "your settings cannot be set up";
}

void tst_UserFiles::noUsableUserTreeFailsWithTheReason()
{
    QFETCH(QString, home);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString program = install(dir);
    QProcessEnvironment env = baseEnvironment();
    // For "-" nothing is inserted, so the program gets neither variable.
    if (home == QLatin1String("file")) {
        // Nothing can be created below a regular file, not even by root, whom permission bits
        // would not stop. HOME is usable here, so a fallback to it would show up in the snapshot.
        const QString blocked = dir.filePath(QStringLiteral("data"));
        QFile f(blocked);
        QVERIFY(f.open(QIODevice::WriteOnly));
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), blocked);
    }
    // An empty home joined with the usual path would end up at the file system's root. The folder
    // may already exist there on this machine, so its state before and after is compared.
    const bool rootTreeBefore = QFileInfo::exists(QStringLiteral("/.local/share/q5config"));
    // Taken once the installation and the blocking file are in place, so any difference is the
    // program's doing.
    const QMap<QString, QByteArray> before = treeSnapshot(dir.path());
    const Run r = runProgram(
        program, { QStringLiteral("--set-profile=2"), QStringLiteral("--virtual-keyboard") }, env);
    // Exactly 1 is a reported failure; a crash or timeout would be -1.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(reason.toUtf8()), r.err.constData());
    QCOMPARE(treeSnapshot(dir.path()), before);
    QCOMPARE(QFileInfo::exists(QStringLiteral("/.local/share/q5config")), rootTreeBefore);
}

void tst_UserFiles::portableTreeStaysInUse_data()
{
    QTest::addColumn<QString>("macro"); // what stands at modules/macro
    QTest::newRow("macro/ missing") << "missing";
    QTest::newRow("macro/ a file") << "file";
    QTest::newRow("macro/ read-only") << "read-only";
}

void tst_UserFiles::portableTreeStaysInUse()
{
    QFETCH(QString, macro);
    QTemporaryDir dir;
    const QString bin = copyProgram(dir.path());
    const QString macroDir = bin + QStringLiteral("/modules/macro");
    // The copy's macro folder goes first, so that each row starts from nothing and puts its own
    // obstacle there; "missing" adds none.
    QVERIFY(QDir(macroDir).removeRecursively());
    if (macro == QLatin1String("file")) {
        // Opening it for writing creates an empty file under the name the folder would have.
        QFile f(macroDir);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (macro == QLatin1String("read-only")) {
        QVERIFY(QDir().mkdir(macroDir));
        // The folder can still be entered and listed, but an ordinary user can create no file in
        // it.
        QVERIFY(QFile::setPermissions(macroDir, QFile::ReadOwner | QFile::ExeOwner));
    }
    // A usable home is offered, so a program that gave up the portable tree would leave its files
    // here.
    const QString home = dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    QProcessEnvironment env = baseEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    const Run r = runProgram(bin + QStringLiteral("/q5config"),
        { QStringLiteral("--set-profile=2"), QStringLiteral("--virtual-keyboard") }, env);
    QVERIFY2(r.code == 0, r.err.constData());
    // The missing folder is made anew by the program, while a file in its place is reported and
    // the action still succeeds.
    if (macro == QLatin1String("missing"))
        QVERIFY(QFileInfo(macroDir).isDir());
    if (macro == QLatin1String("file"))
        QVERIFY2(r.err.contains("macros are unavailable"), r.err.constData());
    // The tree beside the program is the one in use: the home folder stays empty.
    QCOMPARE(treeSnapshot(home), (QMap<QString, QByteArray>()));
    // Entries of a folder without write permission cannot be deleted, so the permission is given
    // back before the temporary directory is removed.
    QFile::setPermissions(macroDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QTEST_GUILESS_MAIN(tst_UserFiles)
#include "tst_userfiles.moc"
