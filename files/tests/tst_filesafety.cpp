// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileguard.h"
#include "filereplacer.h"
#include "fulldisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Runs the guarded reads and the whole-file replacement against real entries in a temporary
// folder: plain files, pipes, folders, links and files over the cap. Data functions supply rows
// naming the kind of entry and the expected outcome; make() creates the entry, the call under test
// runs, and the folder is then inspected for changed targets or leftover temporary files. The rows
// share one folder, so init() has to empty it before each of them. Full disks are provoked by the
// helpers from fulldisk.h.
class tst_FileSafety : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void readRefusesWhatIsNotASmallRegularFile_data();
    void readRefusesWhatIsNotASmallRegularFile();
    void replaceRefusesSpecialTargets_data();
    void replaceRefusesSpecialTargets();
    void replaceIsWholeOrNothing();
    void insideDirectoryFollowsLinks_data();
    void insideDirectoryFollowsLinks();
    void fullDiskLeavesTheTargetAsItWas_data();
    void fullDiskLeavesTheTargetAsItWas();
    void modesAndLinks();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Makes the entry `kind` at `name`: regular, fifo, dir, sparse (2 MiB, no data), zero (a link
    // to /dev/zero), null (a link to /dev/null), dangling.
    void make(const QString &kind, const QString &name);

    // Lives as long as the test object, so entries would carry over from row to row without
    // init().
    QTemporaryDir m_dir;
};

// Qt Test calls this before every test function and every data row.
void tst_FileSafety::init()
{
    QVERIFY(m_dir.isValid());
    const QDir dir(m_dir.path());
    // QDir::System is needed to list pipes and dangling links. A link to a folder is removed as a
    // link; going into it would delete what it points to.
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
        entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                            : QFile::remove(entry.filePath());
}

// A failed check in here returns from this helper only: the test is marked as failed, but its
// caller runs on.
void tst_FileSafety::make(const QString &kind, const QString &name)
{
    const QString p = path(name);
    if (kind == "regular") {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old content\n");
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
    } else if (kind == "dir") {
        QVERIFY(QDir().mkpath(p));
    } else if (kind == "sparse") {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Growing an empty file by resize gives it a size of 2 MiB without writing data, enough to
        // pass the 1 MiB cap used by the read test.
        QVERIFY(f.resize(2 * 1024 * 1024));
    } else if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", p));
    } else if (kind == "null") {
        QVERIFY(QFile::link("/dev/null", p));
    } else if (kind == "dangling") {
        // Nothing creates "nowhere", so the link has no target; the replace test later checks that
        // it still does not exist.
        QVERIFY(QFile::link(path("nowhere"), p));
    } else if (kind != "missing") {
        // "missing" is a valid kind that creates nothing; any other unknown word is a typing error
        // in a row.
        QFAIL("unknown kind");
    }
}

// The reason is the end of the expected message, since the path in front of it differs from run to
// run.
void tst_FileSafety::readRefusesWhatIsNotASmallRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("reason");
    QTest::newRow("regular") << "regular" << true << "";
    QTest::newRow("missing") << "missing" << false << "does not exist";
    QTest::newRow("fifo") << "fifo" << false << "is not a regular file";
    QTest::newRow("directory") << "dir" << false << "is not a regular file";
    QTest::newRow("link to /dev/zero") << "zero" << false << "is not a regular file";
    // 2 MiB against a cap of 1 MiB; the message names the cap, not the size of the file.
    QTest::newRow("sparse file over the cap") << "sparse" << false << "is larger than 1 MiB";
}

void tst_FileSafety::readRefusesWhatIsNotASmallRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, readable);
    QFETCH(QString, reason);
    make(kind, "in");
    // Started after the entry is made, so only the read is timed. Opening a pipe that has no
    // writer would otherwise hang.
    QElapsedTimer clock;
    clock.start();
    QString error;
    const std::optional<QByteArray> bytes = FileGuard::readRegular(path("in"), 1024 * 1024, &error);
    QVERIFY2(clock.elapsed() < 2000, "a read must never wait on the file");
    QCOMPARE(bytes.has_value(), readable);
    if (readable)
        QCOMPARE(*bytes, QByteArray("old content\n"));
    else
        QVERIFY2(error.endsWith(reason), qPrintable(error));
    // status() looks at the path and readRegular() at the open file; both have to agree on what is
    // readable.
    const FileGuard::Status status = FileGuard::status(path("in"), 1024 * 1024);
    QCOMPARE(status == FileGuard::Status::Regular, readable);
}

// A missing name may be created, while a dangling link, also Missing to status(), must be refused.
void tst_FileSafety::replaceRefusesSpecialTargets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("missing") << "missing" << true;
    QTest::newRow("regular") << "regular" << true;
    QTest::newRow("fifo") << "fifo" << false;
    QTest::newRow("directory") << "dir" << false;
    QTest::newRow("link to /dev/null") << "null" << false;
    QTest::newRow("dangling link") << "dangling" << false;
}

void tst_FileSafety::replaceRefusesSpecialTargets()
{
    QFETCH(QString, kind);
    QFETCH(bool, replaced);
    make(kind, "out");
    const QFileInfo before(path("out"));
    const FileReplacer::Result result = FileReplacer::replace(path("out"), "new content\n");
    QCOMPARE(result.ok, replaced);
    // The error text is empty exactly when the replacement succeeded.
    QCOMPARE(result.error.isEmpty(), replaced);
    const QFileInfo after(path("out"));
    if (replaced) {
        QFile f(path("out"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("new content\n"));
    } else {
        // The entry is what it was: same type, same link target, nothing created beside it.
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.symLinkTarget(), before.symLinkTarget());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(FileGuard::status(path("out"), 1 << 20), FileGuard::status(path("out"), 1 << 20));
        // Writing through the dangling link would have created this file.
        QVERIFY(!QFileInfo::exists(path("nowhere")));
        if (kind == "fifo")
            QCOMPARE(FileGuard::status(path("out"), 1 << 20), FileGuard::Status::NotRegular);
    }
    // Temporary files are named "out." plus six characters. The entry "out" has no dot, so it is
    // not counted.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter("out.").size(), 0);
}

// Follows one target through refused sources, then a cap that is just too small, then one that
// just fits.
void tst_FileSafety::replaceIsWholeOrNothing()
{
    make("regular", "target");
    make("fifo", "pipe");
    // An unreadable source leaves the target as it was.
    for (const QString &source : { path("missing"), path("pipe"), m_dir.path() }) {
        // The three sources fail for different reasons: no such file, a pipe, and a folder. Each
        // must give an error text.
        const FileReplacer::Result r = FileReplacer::replaceWithCopy(source, 1024, path("target"));
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
    }
    QFile target(path("target"));
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.readAll(), QByteArray("old content\n"));
    target.close();
    // A source over the cap too.
    QVERIFY(FileReplacer::replace(path("big"), QByteArray(2000, 'x')).ok);
    // The cap is inclusive: 2000 bytes are refused at 1999 and accepted at 2000.
    QVERIFY(!FileReplacer::replaceWithCopy(path("big"), 1999, path("target")).ok);
    QVERIFY(FileReplacer::replaceWithCopy(path("big"), 2000, path("target")).ok);
    QCOMPARE(QFileInfo(path("target")).size(), 2000);
    // A missing directory is an error, not a crash or a created folder.
    QVERIFY(!FileReplacer::replace(path("nodir/x"), "x").ok);
    QVERIFY(!QFileInfo::exists(path("nodir")));
    // The exact list also shows that no temporary file was left by the successes or the failures.
    // QDir::System brings in the pipe.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
        (QStringList { "big", "pipe", "target" }));
}

// An empty entry stands for a name that does not exist yet, and "@" for the temporary folder's
// path, known only at run time.
void tst_FileSafety::insideDirectoryFollowsLinks_data()
{
    QTest::addColumn<QString>("entry"); // in lib/: "name" or "name->target" (a link)
    QTest::addColumn<bool>("inside");
    QTest::newRow("plain file") << "a.bin" << true;
    QTest::newRow("new file") << "" << true;
    QTest::newRow("link within the folder") << "a.bin->b.bin" << true;
    QTest::newRow("link to a sibling folder") << "a.bin->../setting/p1.bin" << false;
    QTest::newRow("link to an absolute path") << "a.bin->@/setting/p1.bin" << false;
    // The target's folder exists but the file does not, so following the link would create it
    // outside lib.
    QTest::newRow("dangling link") << "a.bin->../setting/none.bin" << false;
}

void tst_FileSafety::insideDirectoryFollowsLinks()
{
    QFETCH(QString, entry);
    QFETCH(bool, inside);
    QVERIFY(QDir().mkpath(path("lib")));
    QVERIFY(QDir().mkpath(path("setting")));
    make("regular", "lib/b.bin");
    make("regular", "setting/p1.bin");
    // "a.bin->b.bin" splits into the name "a.bin" and the link target "b.bin"; without an arrow
    // the second part is empty. Relative targets are resolved from lib, where the link lies.
    const QString name = entry.section("->", 0, 0);
    QString link = entry.section("->", 1);
    link.replace("@", m_dir.path());
    if (!link.isEmpty())
        QVERIFY(QFile::link(link, path("lib/" + name)));
    else if (!name.isEmpty())
        make("regular", "lib/" + name);
    const QString target = path("lib/" + (name.isEmpty() ? QStringLiteral("new.bin") : name));
    QCOMPARE(FileGuard::staysInside(target, path("lib")), inside);
    // Passing the folder makes replace() apply the same rule itself, so its result must match the
    // check above.
    const FileReplacer::Result r = FileReplacer::replace(target, "written\n", path("lib"));
    QCOMPARE(r.ok, inside);
    // Nothing outside the folder changed.
    QFile outside(path("setting/p1.bin"));
    QVERIFY(outside.open(QIODevice::ReadOnly));
    QCOMPARE(outside.readAll(), QByteArray("old content\n"));
    QVERIFY(!QFileInfo::exists(path("setting/none.bin")));
}

// Two ways for a write to fail: a limit on the size of one file, and a file system with no space
// left.
void tst_FileSafety::fullDiskLeavesTheTargetAsItWas_data()
{
    QTest::addColumn<bool>("tmpfs");
    QTest::newRow("file size limit (EFBIG)") << false;
    QTest::newRow("full tmpfs (ENOSPC)") << true;
}

void tst_FileSafety::fullDiskLeavesTheTargetAsItWas()
{
    QFETCH(bool, tmpfs);
    SmallDisk disk;
    if (tmpfs)
        Q5_REQUIRE_SMALL_DISK(disk);
    const QString folder = tmpfs ? disk.path() : m_dir.path();
    const QString target = folder + "/p2.bin";
    const QByteArray old = "[color]\ncolor=1,2,3\n";
    // The old content is written while there is still room, so there is something to lose.
    QVERIFY(FileReplacer::replace(target, old).ok);
    // More than a buffer's worth, so the failure comes in the middle of the writes, not at the end.
    const QByteArray profile(8993, 'x');
    FileReplacer::Result r;
    if (tmpfs) {
        QVERIFY(disk.fill());
        // The disk is full by now, so the failure must leave the old file alone and remove the
        // temporary one.
        r = FileReplacer::replace(target, profile);
        // Gives the space back for the last replacement in this test.
        QFile::remove(disk.path("filler"));
    } else {
        // Exists only within this block, as the same write has to succeed further down.
        FullDisk full;
        QVERIFY(full.isValid());
        r = FileReplacer::replace(target, profile);
    }
    QVERIFY(!r.ok);
    // Looks for the system's own error text, so a failure for another reason does not pass.
    QVERIFY2(r.error.contains(tmpfs ? "No space left" : "File too large"), qPrintable(r.error));
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
    f.close();
    // Only the target may remain; a half-written temporary file would show up here.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "p2.bin" });
    // With room again the same write lands whole.
    QVERIFY(FileReplacer::replace(target, profile).ok);
    QCOMPARE(QFileInfo(target).size(), profile.size());
}

void tst_FileSafety::modesAndLinks()
{
    // A new file is its owner's only; an existing one keeps its mode unless asked otherwise.
    QVERIFY(FileReplacer::replace(path("new"), "a").ok);
    // Qt reports the owner's rights twice, as Owner and as User bits. The mask drops the Owner
    // group (0x7000) and keeps user, group and others.
    QCOMPARE(QFileInfo(path("new")).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
    QVERIFY(QFile::setPermissions(path("new"),
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadOther | QFileDevice::ReadGroup));
    QVERIFY(FileReplacer::replace(path("new"), "b").ok);
    // The replacement is a new file, so the read right for others is there only because the old
    // mode was copied.
    QVERIFY(QFileInfo(path("new")).permissions() & QFileDevice::ReadOther);
    // OwnerOnly skips the old mode, and the file goes back to read and write for its owner.
    QVERIFY(FileReplacer::replace(path("new"), "c", {}, FileReplacer::Mode::OwnerOnly).ok);
    QVERIFY(!(QFileInfo(path("new")).permissions() & QFileDevice::ReadOther));
    // A link stays a link; the file it names gets the content.
    QVERIFY(QFile::link("new", path("link")));
    QVERIFY(FileReplacer::replace(path("link"), "d").ok);
    QVERIFY(QFileInfo(path("link")).isSymLink());
    QFile f(path("new"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("d"));
    // Only the first has a dot and six letters or digits. The others have five characters, seven
    // characters ("refused"), and six of which two are dots ("lock..").
    QVERIFY(FileReplacer::isTemporaryOf("p1.bin.aZ09xy", "p1.bin"));
    QVERIFY(!FileReplacer::isTemporaryOf("p1.bin.aZ09x", "p1.bin"));
    QVERIFY(!FileReplacer::isTemporaryOf("p1.bin.refused", "p1.bin"));
    QVERIFY(!FileReplacer::isTemporaryOf("p1.bin.lock..", "p1.bin"));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_FileSafety)
#include "tst_filesafety.moc"
