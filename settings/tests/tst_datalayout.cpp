// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the portable or installed layout, and giving a new user the shipped settings.
#include "datalayout.h"
#include "programfiles.h"
#include "usertree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Makes the parent folders first, so a test can name a deep path in one step. A short write counts
// as a failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

// A shipped tree with one file of each kind.
QString makeShipped(const QTemporaryDir &dir)
{
    // Each file under setting/ holds its own name as the value of f, so a test can tell from the
    // content which shipped file a copy came from: p2.bin holds f=p2.bin. The names cover both
    // sides of the seeding: apConfig.bin, the numbered profiles and the macro are expected in the
    // user's tree, the others are not.
    const QString shipped = dir.filePath(QStringLiteral("share/modules"));
    for (const char *name : { "apConfig.bin", "apConfigD.bin", "p1.bin", "p2.bin", "p10.bin", "pD.bin",
             "HWDef.bin", "KeyCodeDef.bin" })
        writeFile(
            shipped + QStringLiteral("/setting/") + QLatin1String(name), QByteArray("[common]\nf=") + name);
    writeFile(shipped + QStringLiteral("/macro/Macro. 001.bin"), "[config]\nindex=0\n");
    writeFile(shipped + QStringLiteral("/i18n/lang_031000.ini"), "[common]\n");
    return shipped;
}

} // namespace

// Each test builds its files in a QTemporaryDir of its own. What the tests share is the process
// environment, so those that change HOME or XDG_DATA_HOME put a guard in place to set it back. A
// slot whose name ends in _data fills the table for the slot of the same name without it, which Qt
// Test then runs once for each row.
class tst_DataLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choose_data();
    void choose();
    void userDataHome_data();
    void userDataHome();
    void seedCopiesOnlyTheUsersFiles();
    void seedKeepsTheUsersChangesAndDeletions();
    void seedFailureIsReported();
    void portableTreeStaysInUse_data();
    void portableTreeStaysInUse();
    void userTreeIsPrivate();
    void leftoversOfAKilledRunGo_data();
    void leftoversOfAKilledRunGo();
};

void tst_DataLayout::choose_data()
{
    QTest::addColumn<bool>("besideExists");
    QTest::addColumn<bool>("besideWritable");
    QTest::addColumn<QString>("shipped");
    QTest::addColumn<QString>("user");
    QTest::newRow("writable beside the program: portable") << true << true << "bin/modules"
                                                           << "bin/modules";
    QTest::newRow("read-only beside the program") << true << false << "bin/modules"
                                                  << "home/q5config";
    QTest::newRow("nothing beside the program: installed") << false << false << "share/modules"
                                                           << "home/q5config";
}

void tst_DataLayout::choose()
{
    QFETCH(bool, besideExists);
    QFETCH(bool, besideWritable);
    QFETCH(QString, shipped);
    QFETCH(QString, user);
    QTemporaryDir dir;
    // The folder is made only when the row asks for it, while writability is passed to choose() as
    // a plain flag. The read-only row therefore needs no change of permissions.
    if (besideExists)
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bin/modules"))));
    const DataPaths paths = DataLayout::choose(dir.filePath(QStringLiteral("bin/modules")), besideWritable,
        dir.filePath(QStringLiteral("share/modules")), dir.filePath(QStringLiteral("home/q5config")));
    QCOMPARE(paths.shippedRoot(), dir.filePath(shipped));
    QCOMPARE(paths.userRoot(), dir.filePath(user));
    // Portable means one tree for both roots, so the expected value follows from the row:
    // bin/modules twice gives true, bin/modules with home/q5config gives false.
    QCOMPARE(paths.isPortable(), shipped == user);
}

void tst_DataLayout::userDataHome_data()
{
    // A leading "-" asks for a run without HOME, and what follows it is the value for
    // XDG_DATA_HOME. "<home>" is replaced by the temporary folder, whose path is not known yet
    // when the table is filled. An empty text leaves XDG_DATA_HOME unset.
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("expected"); // under HOME; "-": no home is known
    QTest::newRow("absolute") << "<home>/data"
                              << "data";
    QTest::newRow("no HOME, no XDG_DATA_HOME") << "-"
                                               << "-";
    QTest::newRow("no HOME, absolute XDG_DATA_HOME") << "-<home>/data"
                                                     << "data";
    QTest::newRow("unset") << ""
                           << ".local/share";
    QTest::newRow("relative is ignored") << "data"
                                         << ".local/share";
}

void tst_DataLayout::userDataHome()
{
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, expected);
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    // A guard instead of lines at the end, because a failing QCOMPARE returns from the function at
    // once and would skip them.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        // A null result means the variable was not set at all. It must then be unset again, since
        // an empty variable is not the same as none.
        if (oldXdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldXdg);
    });
    qputenv("HOME", home.path().toLocal8Bit());
    if (xdgDataHome.startsWith('-')) {
        qunsetenv("HOME");
        // "-" alone becomes empty, so XDG_DATA_HOME is unset below; "-<home>/data" becomes
        // "<home>/data".
        xdgDataHome.remove(0, 1);
    }
    if (xdgDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", QString(xdgDataHome).replace("<home>", home.path()).toLocal8Bit());
    if (expected == "-") {
        QCOMPARE(DataLayout::userDataHome(), QString());
        // With no home known the user root is empty, and seeding must fail with a message that
        // says so.
        const DataPaths paths = DataLayout::forProgram(home.filePath("bin"));
        QCOMPARE(paths.userRoot(), QString());
        QString error;
        QVERIFY(!DataLayout::seedUserTree(paths, &error));
        QVERIFY2(error.contains("no home folder"), qPrintable(error));
        return;
    }
    QCOMPARE(DataLayout::userDataHome(), home.filePath(expected));
    // No bin/modules exists in the temporary folder, so the installed layout applies and the user
    // root lies under the data home: the "unset" row ends at .local/share/q5config.
    QCOMPARE(DataLayout::forProgram(home.filePath("bin")).userRoot(), home.filePath(expected + "/q5config"));
}

void tst_DataLayout::seedCopiesOnlyTheUsersFiles()
{
    QTemporaryDir dir;
    const QString shipped = makeShipped(dir);
    // Taken before the seeding, as the reference for the copies and for the shipped tree itself,
    // which must come out unchanged.
    const QMap<QString, QByteArray> before = treeSnapshot(shipped);
    const DataPaths paths(shipped, dir.filePath(QStringLiteral("home/q5config")));

    QString error;
    QVERIFY(DataLayout::seedUserTree(paths, &error));
    QVERIFY(error.isEmpty());
    const QMap<QString, QByteArray> user = treeSnapshot(paths.userRoot());
    // QMap sorts its keys as text, which puts p10.bin between p1.bin and p2.bin. Folders are
    // entries too. Comparing the whole list catches a file too many as well as a missing one.
    QCOMPARE(user.keys(),
        (QStringList { "macro", "macro/Macro. 001.bin", "setting", "setting/apConfig.bin", "setting/p1.bin",
            "setting/p10.bin", "setting/p2.bin" }));
    for (auto it = user.cbegin(); it != user.cend(); ++it)
        QCOMPARE(it.value(), before.value(it.key()));
    QCOMPARE(treeSnapshot(shipped), before);
    QVERIFY(QFileInfo(paths.apConfig()).isWritable());
    // Nothing of the staging is left beside the user's files.
    QCOMPARE(QDir(paths.userRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList { "macro", "setting" }));

    // The portable layout has nothing to seed, and a tree that is not there is not made.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("portable/setting"))));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("portable/macro"))));
    QVERIFY(DataLayout::seedUserTree(DataPaths(dir.filePath(QStringLiteral("portable")))));
    QVERIFY(QDir(dir.filePath(QStringLiteral("portable/macro"))).isEmpty());
    QVERIFY(!DataLayout::seedUserTree(DataPaths(dir.filePath(QStringLiteral("nowhere")))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
}

void tst_DataLayout::seedKeepsTheUsersChangesAndDeletions()
{
    QTemporaryDir dir;
    const DataPaths paths(makeShipped(dir), dir.filePath(QStringLiteral("home/q5config")));
    // This seeding only makes the tree. The three steps after it play the user, and the next
    // seeding is the one under test.
    QVERIFY(DataLayout::seedUserTree(paths));
    QVERIFY(writeFile(paths.apConfig(), "[common]\ntotal=0\n"));
    // profile(1) is p2.bin: profiles count from 0, their file names from 1.
    QVERIFY(QFile::remove(paths.profile(1)));
    QVERIFY(QFile::remove(paths.user(QStringLiteral("macro/Macro. 001.bin"))));

    QVERIFY(DataLayout::seedUserTree(paths));
    QCOMPARE(fileContent(paths.apConfig()), QByteArray("[common]\ntotal=0\n"));
    // The emptied folder still counts as there, so the deleted macro must not come back. Only a
    // folder that is gone as a whole is filled again, as the last step of this test shows.
    QVERIFY(QDir(paths.macroDirectory()).isEmpty());
    // A profile the user's tree lacks (a newer version ships more) is the shipped one.
    QCOMPARE(fileContent(paths.profile(1)), QByteArray("[common]\nf=p2.bin"));

    // A part the user's tree lacks as a whole comes back from the shipped copy.
    QVERIFY(QDir(paths.macroDirectory()).removeRecursively());
    QVERIFY(DataLayout::seedUserTree(paths));
    QVERIFY(QFileInfo::exists(paths.user(QStringLiteral("macro/Macro. 001.bin"))));
    QCOMPARE(fileContent(paths.apConfig()), QByteArray("[common]\ntotal=0\n"));
}

void tst_DataLayout::seedFailureIsReported()
{
    QTemporaryDir dir;
    const QString blocked = dir.filePath(QStringLiteral("home"));
    // A plain file in the place of the parent folder makes it impossible to create anything below
    // it, even for root, whom missing permissions would not stop.
    QVERIFY(writeFile(blocked, "a file where the folder should be"));
    const DataPaths paths(makeShipped(dir), blocked + QStringLiteral("/q5config"));
    QString error;
    QVERIFY(!DataLayout::seedUserTree(paths, &error));
    QVERIFY2(error.contains(blocked), qPrintable(error));
    // Seeding must not clear its way by removing or overwriting what blocks it.
    QCOMPARE(fileContent(blocked), QByteArray("a file where the folder should be"));
}

void tst_DataLayout::portableTreeStaysInUse_data()
{
    QTest::addColumn<QString>("macro"); // what stands at modules/macro: "missing", "file", "read-only"
    QTest::addColumn<bool>("complete");
    // The second column is the expected result of seedUserTree(). Only a plain file in the place
    // of macro/ makes it false; a read-only folder is still a folder.
    QTest::newRow("macro/ missing: made there") << "missing" << true;
    QTest::newRow("macro/ a file: macros unavailable") << "file" << false;
    QTest::newRow("macro/ read-only") << "read-only" << true;
}

void tst_DataLayout::portableTreeStaysInUse()
{
    QFETCH(QString, macro);
    QFETCH(bool, complete);
    QTemporaryDir dir;
    const QString modules = dir.filePath(QStringLiteral("bin/modules"));
    // Writing this file also makes bin/modules, without which the layout would not be portable.
    QVERIFY(writeFile(modules + QStringLiteral("/setting/HWDef.bin"), "[common]\n"));
    if (macro == "file")
        QVERIFY(writeFile(modules + QStringLiteral("/macro"), "not a folder"));
    if (macro == "read-only") {
        QVERIFY(QDir().mkpath(modules + QStringLiteral("/macro")));
        QVERIFY(
            QFile::setPermissions(modules + QStringLiteral("/macro"), QFile::ReadOwner | QFile::ExeOwner));
    }
    const QByteArray oldHome = qgetenv("HOME");
    const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
    // HOME points to an empty folder inside the temporary one, so anything wrongly written there
    // shows up in the listing below and the real home is not involved.
    qputenv("HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("home"))));

    const DataPaths paths = DataLayout::forProgram(dir.filePath(QStringLiteral("bin")));
    QVERIFY(paths.isPortable());
    QCOMPARE(paths.userRoot(), modules);
    QString error;
    QCOMPARE(DataLayout::seedUserTree(paths, &error), complete);
    if (complete)
        QVERIFY(QFileInfo(paths.macroDirectory()).isDir());
    else
        QVERIFY2(error.contains("macros are unavailable"), qPrintable(error));
    // Nothing lands in the home folder.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("home")))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
    // The write permission is given back before dir is destroyed, because entries of a read-only
    // folder cannot be deleted. The result is not checked, as only the read-only row needs this.
    QFile::setPermissions(
        modules + QStringLiteral("/macro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {
// lstat looks at a link itself and not at its target. The mask keeps the setuid, setgid and sticky
// bits beside the permissions, so a stray one fails the comparison too. A path that cannot be
// examined gives -1, which equals no mode.
int modeOf(const QString &path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
} // namespace

void tst_DataLayout::userTreeIsPrivate()
{
    QTemporaryDir dir;
    const DataPaths paths(makeShipped(dir), dir.filePath(QStringLiteral("home/q5config")));
    QVERIFY(DataLayout::seedUserTree(paths));
    const auto checkPrivate = [&] {
        // The root is compared on its own, because the snapshot lists only what lies below it.
        QCOMPARE(modeOf(paths.userRoot()), 0700);
        for (const QString &entry : treeSnapshot(paths.userRoot()).keys()) {
            const QString path = paths.user(entry);
            QCOMPARE(modeOf(path), QFileInfo(path).isDir() ? 0700 : 0600);
        }
    };
    checkPrivate();
    // A tree an earlier version made readable by all is tightened at the next start.
    QVERIFY(QProcess::execute("chmod", { "-R", "go+rX", paths.userRoot() }) == 0);
    // go+rX lets group and others read, and adds the execute bit for folders but not for plain
    // files without one, so 0600 becomes 0644. Checking this first proves that the next seeding
    // has something to tighten.
    QCOMPARE(modeOf(paths.profile(0)), 0644);
    QVERIFY(DataLayout::seedUserTree(paths));
    checkPrivate();
    // The shipped tree is not touched.
    QVERIFY(modeOf(paths.shipped("setting/p1.bin")) != 0600);
}

void tst_DataLayout::leftoversOfAKilledRunGo_data()
{
    // A "/" at the end stands for a folder, a "!" for a lock whose process has died; the "!" is
    // not part of the file name. Several rows differ from a removable one in a single place: the
    // six letters or digits of Ab3xYz mark a temporary, while Ab3xY is one short and Ab-xYz holds
    // another sign.
    QTest::addColumn<QString>("entry"); // under the tree
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("removed");
    QTest::newRow("old temporary of a profile") << "setting/p1.bin.Ab3xYz" << 3600 << true;
    QTest::newRow("old temporary of a macro") << "macro/Macro. 001.bin.Q9w8E7" << 3600 << true;
    // The same name as in the first row, but fresh: age alone decides that it stays.
    QTest::newRow("temporary of a write under way") << "setting/p1.bin.Ab3xYz" << 0 << false;
    QTest::newRow("not our naming") << "setting/notes.txt.Ab3xYz" << 3600 << false;
    // This is the name setAsideIfUnfit() gives to a file it puts aside to keep its bytes, so it
    // must stay however old it is.
    QTest::newRow("a refused file") << "setting/p1.bin.refused" << 3600 << false;
    QTest::newRow("five places filled") << "setting/p1.bin.Ab3xY" << 3600 << false;
    QTest::newRow("a sign among them") << "setting/p1.bin.Ab-xYz" << 3600 << false;
    QTest::newRow("no name before the kind") << "setting/.bin.Ab3xYz" << 3600 << false;
    QTest::newRow("old staging folder") << ".setting.new-Ab3xYz/" << 3600 << true;
    QTest::newRow("old staging folder of the macros") << ".macro.new-Q9w8E7/" << 3600 << true;
    QTest::newRow("not a staging folder") << ".setting.new-Ab3xYz7/" << 3600 << false;
    // For locks the owner counts and not the age: a fresh one goes when its process is dead, an
    // hour-old one stays while its process lives.
    QTest::newRow("lock of a process that is gone") << "setting/p1.bin.lock!" << 0 << true;
    QTest::newRow("lock of a live process") << "setting/p1.bin.lock" << 3600 << false;
}

void tst_DataLayout::leftoversOfAKilledRunGo()
{
    QFETCH(QString, entry);
    QFETCH(int, ageSeconds);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString root = dir.filePath("q5config");
    QVERIFY(writeFile(root + "/setting/p1.bin", "[color]\n"));
    QVERIFY(QDir().mkpath(root + "/macro"));
    std::unique_ptr<QLockFile> held;
    // Read before the mark is taken off, because path has to name the real file.
    const bool deadLock = entry.endsWith('!');
    entry.remove('!');
    const QString path = root + '/' + entry;
    if (entry.endsWith('/')) {
        QVERIFY(writeFile(path + "p1.bin", "half a copy"));
    } else if (deadLock) {
        // Taken by a process that then died without letting go.
        const pid_t child = ::fork();
        if (child == 0) {
            // QLockFile removes its file when it is destroyed. The object is therefore never
            // deleted, and _exit ends the child without running destructors, so the lock file
            // stays behind. The exit status tells the parent whether the lock was taken.
            auto *lock = new QLockFile(path);
            ::_exit(lock->tryLock(0) ? 0 : 1);
        }
        // Waiting also reaps the child, so its process number no longer belongs to a process when
        // the lock is looked at.
        int status = 0;
        ::waitpid(child, &status, 0);
        QCOMPARE(WEXITSTATUS(status), 0);
    } else if (entry.endsWith(".lock")) {
        // Declared outside this block so that the lock is still held by this process while
        // removeLeftovers() runs.
        held = std::make_unique<QLockFile>(path);
        QVERIFY(held->tryLock(0));
    } else {
        QVERIFY(writeFile(path, "temporary"));
    }
    QVERIFY(QFileInfo::exists(path));
    if (ageSeconds > 0) {
        // cleanPath takes the slash off the end of a staging folder's name. QFile cannot open a
        // folder, so a folder passes the next check by being one and gets its time from the touch
        // command; a file gets it through the open handle.
        QFile f(QDir::cleanPath(path));
        QVERIFY(f.open(QIODevice::ReadWrite) || QFileInfo(path).isDir());
        const QDateTime then = QDateTime::currentDateTime().addSecs(-ageSeconds);
        if (QFileInfo(path).isDir())
            QVERIFY(QProcess::execute("touch", { "-d", "@" + QString::number(then.toSecsSinceEpoch()), path })
                == 0);
        else
            QVERIFY(f.setFileTime(then, QFileDevice::FileModificationTime));
    }
    const QStringList gone = UserTree::removeLeftovers(root);
    QCOMPARE(!QFileInfo::exists(path), removed);
    // At most the one entry may go: a longer list would mean that something else in the tree was
    // removed as well.
    QCOMPARE(gone.size(), removed ? 1 : 0);
    QVERIFY(QFileInfo(root + "/setting/p1.bin").isFile());
}

// Supplies main(). The include after it brings in the generated code that a Q_OBJECT class defined
// in a .cpp file needs.
QTEST_MAIN(tst_DataLayout)
#include "tst_datalayout.moc"
