// SPDX-License-Identifier: GPL-3.0-or-later
#include "fulldisk.h"
#include "macrolibrary.h"
#include "testmodules.h"

#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

namespace {

// The path is relative to the working directory. The expected REMOVE messages start with this text
// as it stands, since initialise joins it to the file name without resolving it.
const QString libraryDir = QStringLiteral("./modules/macro");

QString macroFile(const QString &name)
{
    // This path starts one level above the library directory, because the modules helper is also
    // used for files outside the library.
    return QStringLiteral("macro/") + name + QStringLiteral(".bin");
}

// The repeat of 2 differs from the default of 1, and step 0 holds the macro's own name, so a byte
// comparison notices a file that was rewritten or swapped with another.
void writeMacro(const TestModules &modules, const QString &name, int slot)
{
    // The settings object writes its values when it goes out of scope, so the file is on disk once
    // the helper returns.
    QSettings file(modules.path(macroFile(name)), QSettings::IniFormat);
    file.setValue(QStringLiteral("config/index"), slot);
    file.setValue(QStringLiteral("config/total"), 1);
    file.setValue(QStringLiteral("config/repeat"), 2);
    file.setValue(QStringLiteral("macro/0"), name);
}

int storedSlot(const TestModules &modules, const QString &name)
{
    // The fallback of -99 tells a missing key or file apart from a stored -1, which means unbound.
    return QSettings(modules.path(macroFile(name)), QSettings::IniFormat).value("config/index", -99).toInt();
}

} // namespace

class tst_MacroLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultName_data();
    void defaultName();
    void initialiseKeepsOneFilePerSlot();
    void initialiseWithNoSlotsRemovesAll();
    void initialiseKeepsAMacroHoldingADefaultName();
    void createTakesFirstFreeDefaultName_data();
    void createTakesFirstFreeDefaultName();
    void createReportsAFileItCouldNotWrite();
    void createSkipsANameTakenByADirectory();
    void newFileFormat();
    void saveAndLoadSteps();
    void saveReportsWhetherTheLinesWereWritten();
    void failedSaveKeepsWhatIsOnDisk();
    void plantedLinksAndSpecialFilesAreNoMacros();
    void saveEmptyListRemovesSteps();
    void missingLineReadsZero();
    void configDefaultsAndWrite();
    void damagedNumbersReadAsMissing();
    void renameMovesFileWithItsSlot();
    void renameOntoExistingNameChangesNothing();
    void namesSortedIgnoringCase();
    void unsafeNamesAreMissingMacros_data();
    void unsafeNamesAreMissingMacros();
};

void tst_MacroLibrary::defaultName_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "Macro. 001";
    QTest::newRow("42") << 42 << "Macro. 042";
    QTest::newRow("999") << 999 << "Macro. 999";
    // The width of 3 in defaultName is a minimum, so a fourth digit is kept.
    QTest::newRow("1000 not cut") << 1000 << "Macro. 1000";
}

void tst_MacroLibrary::defaultName()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(MacroLibrary::defaultName(number), name);
}

void tst_MacroLibrary::initialiseKeepsOneFilePerSlot()
{
    TestModules modules(false);
    writeMacro(modules, "Macro. 001", 0);
    // Files are read in name order: "Macro. 001" claims slot 0 first, and this second claim loses
    // its file. "a" goes because slot 5 is not below the limit of 4.
    writeMacro(modules, "Macro. 002", 0);
    writeMacro(modules, "a", 5);
    const QByteArray kept = modules.readFile(macroFile("Macro. 001"));

    // An announced message that does not come fails the test, so these two lines also check that
    // both removals happen.
    QTest::ignoreMessage(QtDebugMsg, "REMOVE: \"./modules/macro/Macro. 002.bin\"");
    QTest::ignoreMessage(QtDebugMsg, "REMOVE: \"./modules/macro/a.bin\"");
    MacroLibrary(libraryDir).initialise(4);

    // "Macro. 002" is back in the list as a new file: its name became free when the old file was
    // removed, and slot 1 takes it.
    QCOMPARE(MacroLibrary(libraryDir).fileNames(),
        QStringList({ "Macro. 001.bin", "Macro. 002.bin", "Macro. 003.bin", "Macro. 004.bin" }));
    QCOMPARE(modules.readFile(macroFile("Macro. 001")), kept);
    // Slot 1 belongs to default name 2 and so on; the values are those of a new, empty macro.
    for (int slot = 1; slot < 4; ++slot) {
        QSettings file(modules.path(macroFile(MacroLibrary::defaultName(slot + 1))), QSettings::IniFormat);
        QCOMPARE(file.value("config/index").toInt(), slot);
        QCOMPARE(file.value("config/total").toInt(), 0);
        QCOMPARE(file.value("config/repeat").toInt(), 1);
        QCOMPARE(file.value("config/did").toInt(), -1);
    }
}

void tst_MacroLibrary::initialiseWithNoSlotsRemovesAll()
{
    TestModules modules(false);
    writeMacro(modules, "Macro. 001", 0);
    writeMacro(modules, "b", -1);
    QTest::ignoreMessage(QtDebugMsg, "REMOVE: \"./modules/macro/Macro. 001.bin\"");
    QTest::ignoreMessage(QtDebugMsg, "REMOVE: \"./modules/macro/b.bin\"");
    // With a limit of 0 no index is low enough, so even the file with the valid slot 0 is removed
    // and no new one is made.
    MacroLibrary(libraryDir).initialise(0);
    QVERIFY(MacroLibrary(libraryDir).fileNames().isEmpty());
}

void tst_MacroLibrary::initialiseKeepsAMacroHoldingADefaultName()
{
    // The user named the macro of slot 0 after slot 1's default name.
    TestModules modules(false);
    // This one file makes slot 0 claimed and at the same time blocks the default name of slot 1.
    writeMacro(modules, "Macro. 002", 0);
    const QByteArray kept = modules.readFile(macroFile("Macro. 002"));
    MacroLibrary(libraryDir).initialise(3);

    QCOMPARE(modules.readFile(macroFile("Macro. 002")), kept);
    QCOMPARE(MacroLibrary(libraryDir).fileNames(),
        QStringList({ "Macro. 002.bin", "Macro. 003.bin", "Macro. 004.bin" }));
    // Slot 2 gets its own default name in the first pass. Slot 1 then starts its search at number
    // 3, finds that name given away though not yet on disk, and ends at 4.
    QCOMPARE(storedSlot(modules, "Macro. 003"), 2);
    QCOMPARE(storedSlot(modules, "Macro. 004"), 1);
}

void tst_MacroLibrary::createTakesFirstFreeDefaultName_data()
{
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<QString>("created");
    QTest::newRow("empty") << QList<int>() << "Macro. 001";
    QTest::newRow("gap") << QList<int> { 1, 3 } << "Macro. 002";
    // With 999 files present, the search for a free name has to go on past the last three-digit
    // number.
    QList<int> all;
    for (int n = 1; n <= 999; ++n)
        all.append(n);
    QTest::newRow("1 to 999 present") << all << "Macro. 1000";
}

void tst_MacroLibrary::createTakesFirstFreeDefaultName()
{
    QFETCH(QList<int>, present);
    QFETCH(QString, created);
    TestModules modules(false);
    for (int n : present)
        modules.writeFile(macroFile(MacroLibrary::defaultName(n)), "[config]\nindex=-1\n");
    QCOMPARE(MacroLibrary(libraryDir).create(), created);
    // A result of -1 rather than the helper's -99 proves that the index was written to the new
    // file.
    QCOMPARE(storedSlot(modules, created), -1);
}

void tst_MacroLibrary::createReportsAFileItCouldNotWrite()
{
    TestModules modules(false);
    // The first default name counts as free without the directory, so it is writeNewFile that
    // refuses, and create passes this on as an empty name.
    QVERIFY(QDir(modules.path("macro")).removeRecursively());
    QCOMPARE(MacroLibrary(libraryDir).create(), QString());
    // Listing a missing directory gives an empty list, and the failed create must not have brought
    // the directory back.
    QVERIFY(MacroLibrary(libraryDir).fileNames().isEmpty());
}

void tst_MacroLibrary::createSkipsANameTakenByADirectory()
{
    TestModules modules(false);
    // A directory under the macro's file name is not a macro, yet it blocks the name, because
    // isFree asks whether anything at all exists there.
    QVERIFY(QDir().mkpath(modules.path("macro/Macro. 001.bin")));
    QCOMPARE(MacroLibrary(libraryDir).create(), "Macro. 002");
}

void tst_MacroLibrary::newFileFormat()
{
    TestModules modules(false);
    const QString name = MacroLibrary(libraryDir).create();
    QSettings file(modules.path(macroFile(name)), QSettings::IniFormat);
    // allKeys returns sorted names, and the exact list also shows that a new file has no step
    // keys.
    QCOMPARE(file.allKeys(), QStringList({ "config/did", "config/index", "config/repeat", "config/total" }));
    QCOMPARE(file.value("config/index").toInt(), -1);
    QCOMPARE(file.value("config/total").toInt(), 0);
    QCOMPARE(file.value("config/repeat").toInt(), 1);
    QCOMPARE(file.value("config/did").toInt(), -1);
}

void tst_MacroLibrary::saveAndLoadSteps()
{
    TestModules modules(false);
    MacroLibrary lib(libraryDir);
    const QString name = lib.create();
    QStringList lines;
    // Twelve lines bring in the keys 10 and 11, which sort before 2 as text; the order holds
    // because loadSteps asks for the keys by number.
    for (int i = 0; i < 12; ++i)
        lines.append(QStringLiteral("K%1    [Down]").arg(i));
    // Quotes, comma, equals sign, semicolon and a letter outside ASCII have to survive the INI
    // escaping both ways.
    lines.append(QStringLiteral("é, \"q\" = ;    [Down]"));
    QVERIFY(lib.saveSteps(name, lines));
    QCOMPARE(lib.loadSteps(name), lines);

    // Saving a shorter list leaves no stale lines behind.
    QVERIFY(lib.saveSteps(name, lines.mid(0, 2)));
    QSettings file(modules.path(macroFile(name)), QSettings::IniFormat);
    file.beginGroup("macro");
    // The old list had 13 lines; saveSteps clears the whole group before it writes, which is why
    // keys 2 to 12 are gone.
    QCOMPARE(file.childKeys(), QStringList({ "0", "1" }));
    QVERIFY(!lib.saveSteps("missing", lines));
    // saveSteps checks that the macro exists before it opens a settings object, since writing
    // through one would create the file.
    QVERIFY(!QFile::exists(modules.path(macroFile("missing"))));
}

void tst_MacroLibrary::saveReportsWhetherTheLinesWereWritten()
{
    TestModules modules(false);
    MacroLibrary lib(libraryDir);
    // Odd old content makes a format error, yet the new lines are written.
    modules.writeFile(macroFile("odd"), "not an ini file\n\x01\x02");
    QVERIFY(lib.saveSteps("odd", { "A    [Down]" }));
    QCOMPARE(lib.loadSteps("odd"), QStringList({ "A    [Down]" }));
    // A link that leads out of the library is no macro: nothing is written through it.
    QVERIFY(QFile::link("/proc/version", modules.path(macroFile("stuck"))));
    QVERIFY(!lib.exists("stuck"));
    QVERIFY(!lib.saveSteps("stuck", { "A    [Down]" }));
}

void tst_MacroLibrary::failedSaveKeepsWhatIsOnDisk()
{
    TestModules modules(false);
    MacroLibrary lib(libraryDir);
    const QString name = lib.create();
    // Two old lines against three new ones: a total or a step left over from the failed save would
    // show up as an extra line.
    const QStringList saved { "A    [Down]", "A      [Up]" };
    QVERIFY(lib.saveSteps(name, saved));
    const QByteArray onDisk = modules.readFile(macroFile(name));
    FullDisk full;
    QVERIFY(full.isValid());
    // The result is stored rather than checked at once, because a failing QVERIFY leaves the
    // function and the release below would not be reached in order.
    const bool ok = lib.saveSteps(name, { "B    [Down]", "B      [Up]", "1000   [Delay]" });
    full.release();
    QVERIFY(!ok);
    // The disk and the loaded lines are checked separately: settings objects on one path share
    // their values in memory, so the second check depends on saveSteps putting the old lines back.
    QCOMPARE(modules.readFile(macroFile(name)), onDisk);
    QCOMPARE(lib.loadSteps(name), saved);
    // The next save that can write lands whole.
    QVERIFY(lib.saveSteps(name, { "C    [Down]" }));
    QCOMPARE(lib.loadSteps(name), QStringList { "C    [Down]" });
}

void tst_MacroLibrary::plantedLinksAndSpecialFilesAreNoMacros()
{
    TestModules modules(false);
    MacroLibrary lib(libraryDir);
    QVERIFY(modules.writeFile("setting/p1.bin", "[color]\ncolor=1\n"));
    QVERIFY(modules.writeFile("outside.bin", "[config]\nindex=-1\n"));
    // A relative link target is resolved from the directory of the link, so this one leads from
    // the library to the setting directory beside it.
    QVERIFY(QFile::link("../setting/p1.bin", modules.path(macroFile("profile"))));
    QVERIFY(QFile::link(modules.path("outside.bin"), modules.path(macroFile("outside"))));
    // The dangling link bears the first default name, the one that create would try first.
    QVERIFY(QFile::link("../nowhere.bin", modules.path(macroFile("Macro. 001"))));
    // Opening a pipe for reading waits until there is a writer, so a pipe has to be turned down
    // before it is opened.
    QCOMPARE(::mkfifo(QFile::encodeName(modules.path(macroFile("pipe"))).constData(), 0600), 0);
    // A link within the library is still a macro.
    QVERIFY(modules.writeFile(macroFile("real"), "[config]\nindex=-1\ntotal=0\n"));
    QVERIFY(QFile::link("real.bin", modules.path(macroFile("alias"))));
    // The links out of the library, the dangling link and the pipe are all left out of the list,
    // as fileNames asks exists about each name.
    QCOMPARE(lib.fileNames(), (QStringList { "alias.bin", "real.bin" }));
    for (const QString name : { "profile", "outside", "pipe" }) {
        QVERIFY(!lib.saveSteps(name, { "A    [Down]" }));
        // The results of setConfig and rename are not looked at here; the file checks at the end
        // of the test show that neither had an effect.
        lib.setConfig(name, { 3, 1 }, 0);
        lib.rename(name, "moved");
        QVERIFY(!lib.remove(name));
    }
    QVERIFY(lib.saveSteps("alias", { "A    [Down]" }));
    // The step was saved under the link's name and is read back under the target's, so both names
    // lead to one file.
    QCOMPARE(lib.loadSteps("real"), QStringList { "A    [Down]" });
    // The dangling default name is taken, not written through.
    QCOMPARE(lib.create(), QStringLiteral("Macro. 002"));
    QCOMPARE(modules.readFile("setting/p1.bin"), QByteArray("[color]\ncolor=1\n"));
    QCOMPARE(modules.readFile("outside.bin"), QByteArray("[config]\nindex=-1\n"));
    // This file would appear if a new macro had been written through the dangling link.
    QVERIFY(!QFileInfo::exists(modules.path("nowhere.bin")));
    QVERIFY(!QFileInfo::exists(modules.path(macroFile("moved"))));
    // The link itself must still be there, neither removed nor replaced by a regular file.
    QVERIFY(QFileInfo(modules.path(macroFile("profile"))).isSymLink());
}

void tst_MacroLibrary::saveEmptyListRemovesSteps()
{
    TestModules modules(false);
    MacroLibrary lib(libraryDir);
    const QString name = lib.create();
    QVERIFY(lib.saveSteps(name, { "A    [Down]", "A      [Up]" }));
    QVERIFY(lib.saveSteps(name, {}));
    QSettings file(modules.path(macroFile(name)), QSettings::IniFormat);
    QCOMPARE(file.value("config/total").toInt(), 0);
    file.beginGroup("macro");
    // Saving an empty list is a valid save: it removes the step group and sets the total to 0, and
    // the macro remains.
    QVERIFY(file.allKeys().isEmpty());
    QVERIFY(lib.loadSteps(name).isEmpty());
}

void tst_MacroLibrary::missingLineReadsZero()
{
    TestModules modules(false);
    modules.writeFile(macroFile("m"), "[config]\ntotal=3\n[macro]\n0=a\n2=c\n");
    // The gap at step 1 is filled with "0", which keeps "c" at position 2 instead of moving it up.
    QCOMPARE(MacroLibrary(libraryDir).loadSteps("m"), QStringList({ "a", "0", "c" }));
    // The load caps the total from above only; a negative one passes the cap and the loop simply
    // does not run.
    modules.writeFile(macroFile("n"), "[config]\ntotal=-2\n[macro]\n0=a\n");
    QVERIFY(MacroLibrary(libraryDir).loadSteps("n").isEmpty());
    QVERIFY(MacroLibrary(libraryDir).loadSteps("absent").isEmpty());
}

void tst_MacroLibrary::configDefaultsAndWrite()
{
    TestModules modules(false);
    MacroLibrary lib(libraryDir);
    modules.writeFile(macroFile("bare"), "[macro]\n0=x\n");
    // Without a config group, the slot reads as -1 and the repeat as 1. A macro that does not
    // exist gives an empty list instead, so callers can tell the two apart.
    QCOMPARE(lib.loadConfig("bare"), QVariantList({ -1, 1 }));
    QVERIFY(lib.loadConfig("absent").isEmpty());

    // The third element, 99, is ignored: setConfig reads the first two and takes the value for
    // config/did from its last argument.
    lib.setConfig("bare", { 7, 3, 99 }, 2);
    QCOMPARE(lib.loadConfig("bare"), QVariantList({ 7, 3 }));
    QSettings file(modules.path(macroFile("bare")), QSettings::IniFormat);
    QCOMPARE(file.value("config/did").toUInt(), 2u);
    // Storing the configuration changes three keys and leaves the steps alone.
    QCOMPARE(file.value("macro/0").toString(), "x");

    lib.setConfig("absent", { 1, 1 }, 0);
    QVERIFY(!QFile::exists(modules.path(macroFile("absent"))));
}

void tst_MacroLibrary::damagedNumbersReadAsMissing()
{
    TestModules modules(false);
    MacroLibrary lib(libraryDir);
    modules.writeFile(macroFile("A"), "[config]\nindex=x\ntotal=z\nrepeat=y\n[macro]\n0=B    [Down]\n");
    writeMacro(modules, "Macro. 001", 0);
    const QByteArray kept = modules.readFile(macroFile("Macro. 001"));
    QCOMPARE(lib.loadConfig("A"), QVariantList({ -1, 1 }));
    QCOMPARE(lib.slot("A"), -1);
    // The file does hold step 0, but its unreadable total counts as 0, so no line is loaded.
    QVERIFY(lib.loadSteps("A").isEmpty());

    // The damaged file comes first, yet it cannot take slot 0 from the macro bound to it.
    QTest::ignoreMessage(QtDebugMsg, "REMOVE: \"./modules/macro/A.bin\"");
    lib.initialise(1);
    // Slot 0 is still held by its own macro, so there is no free slot to create a file for.
    QCOMPARE(lib.fileNames(), QStringList({ "Macro. 001.bin" }));
    QCOMPARE(modules.readFile(macroFile("Macro. 001")), kept);
}

void tst_MacroLibrary::renameMovesFileWithItsSlot()
{
    TestModules modules(false);
    writeMacro(modules, "old", 4);
    const QByteArray content = modules.readFile(macroFile("old"));
    MacroLibrary(libraryDir).rename("old", "new name");
    QVERIFY(!QFile::exists(modules.path(macroFile("old"))));
    // The bytes are the same because a rename moves the file and rewrites nothing; the slot
    // travels inside it.
    QCOMPARE(modules.readFile(macroFile("new name")), content);
    MacroLibrary(libraryDir).rename("absent", "other");
    QVERIFY(!QFile::exists(modules.path(macroFile("other"))));
}

void tst_MacroLibrary::renameOntoExistingNameChangesNothing()
{
    TestModules modules(false);
    writeMacro(modules, "one", 1);
    writeMacro(modules, "two", 2);
    const QByteArray one = modules.readFile(macroFile("one"));
    const QByteArray two = modules.readFile(macroFile("two"));
    // rename returns before it touches the disk, as the new name is not free; both files are
    // compared to rule out an overwrite and a lost source.
    MacroLibrary(libraryDir).rename("one", "two");
    QCOMPARE(modules.readFile(macroFile("one")), one);
    QCOMPARE(modules.readFile(macroFile("two")), two);
}

void tst_MacroLibrary::namesSortedIgnoringCase()
{
    TestModules modules(false);
    // "C.BIN" does not open as macro "C" on a case-sensitive file system; ".." is no macro name.
    for (const char *name : { "b.bin", "A.bin", "c.txt", "a2.bin", "C.BIN", "..bin" })
        modules.writeFile(QStringLiteral("macro/") + name, "");
    // The names are compared with their extension, so "A.bin" comes before "a2.bin": a dot sorts
    // before the digit 2. The files are empty, as content plays no part in the listing.
    QCOMPARE(MacroLibrary(libraryDir).fileNames(), QStringList({ "A.bin", "a2.bin", "b.bin" }));
    QVERIFY(MacroLibrary("./modules/nowhere").fileNames().isEmpty());
}

void tst_MacroLibrary::unsafeNamesAreMissingMacros_data()
{
    QTest::addColumn<QString>("name");
    // With the extension added this would be ".bin", a file that can exist, so the empty name has
    // to be refused by its own rule.
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("parent path") << "../setting/victim";
    QTest::newRow("sub path") << "sub/victim";
    // On Unix a backslash is an ordinary character in a file name; it is refused there as well.
    QTest::newRow("backslash") << "..\\victim";
    QTest::newRow("absolute") << "/tmp/victim";
}

void tst_MacroLibrary::unsafeNamesAreMissingMacros()
{
    QFETCH(QString, name);
    TestModules modules(false);
    // Targets the unsafe names would reach if they were used as paths.
    QDir().mkpath(modules.path("macro/sub"));
    const QByteArray content = "[config]\nindex=3\ntotal=1\n[macro]\n0=A    [Down]\n";
    // The victims match what the names would give with ".bin" added: "..bin" for the dot, "...bin"
    // for the two dots, ".bin" for the empty name.
    for (const char *victim : { "setting/victim.bin", "macro/sub/victim.bin", "macro/..bin", "macro/...bin",
             "macro/.bin", "macro/..\\victim.bin" })
        QVERIFY(modules.writeFile(victim, content));
    writeMacro(modules, "safe", 1);
    const QByteArray safe = modules.readFile(macroFile("safe"));

    MacroLibrary lib(libraryDir);
    QVERIFY(!lib.exists(name));
    QVERIFY(lib.filePath(name).isEmpty());
    QVERIFY(lib.loadSteps(name).isEmpty());
    QVERIFY(lib.loadConfig(name).isEmpty());
    // The victim files hold index 3, so -1 shows that none of them was read.
    QCOMPARE(lib.slot(name), -1);
    QVERIFY(!lib.saveSteps(name, { "B    [Down]" }));
    lib.setConfig(name, { 0, 2 }, 1);
    QVERIFY(!lib.remove(name));
    lib.rename(name, "moved");
    // Here the source is a real macro and the target name is unsafe; an unsafe name has an empty
    // path, which isFree does not count as free.
    lib.rename("safe", name);

    QVERIFY(!QFile::exists(modules.path(macroFile("moved"))));
    QCOMPARE(modules.readFile(macroFile("safe")), safe);
    for (const char *victim : { "setting/victim.bin", "macro/sub/victim.bin", "macro/..bin", "macro/...bin",
             "macro/.bin", "macro/..\\victim.bin" })
        QCOMPARE(modules.readFile(victim), content);
}

// This main creates a core application without a GUI, so the tests run where there is no display.
QTEST_GUILESS_MAIN(tst_MacroLibrary)
#include "tst_macrolibrary.moc"
