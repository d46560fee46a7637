// SPDX-License-Identifier: GPL-3.0-or-later
// The settings stores on real files in a temporary modules/ tree, without a window.
#include "appconfigstore.h"
#include "filereplacer.h"
#include "fulldisk.h"
#include "hardwaredefinition.h"
#include "keycodetable.h"
#include "languagecatalog.h"
#include "profilefiles.h"
#include "profilestore.h"
#include "settingsvalues.h"
#include "skindirectory.h"
#include "testmodules.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

// Tests here put known bytes into a TestModules tree, run one store over them and compare both the
// values returned and the bytes left on disk. The functions ending in _data fill the table whose
// rows QFETCH reads in the test of the same name. QSettings holds changes in memory until it syncs
// or is destroyed, so the point at which an object is closed, replaced or deleted is part of what
// is tested. Objects made with a null parent belong to the test, which deletes them unless a store
// has taken them over.
class tst_SettingsStores : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void damagedFilesCostLittle_data();
    void damagedFilesCostLittle();
    void failedWriteKeepsWhatIsOnDisk();
    void appConfigRoundTrip_data();
    void appConfigRoundTrip();
    void appConfigKeepsKeysBeyondTotal();
    void appConfigMissingElementReadsZero();
    void appConfigResetReplacesWithFactory();
    void appConfigResetWithoutFactoryStartsEmpty();
    void appConfigResetDropsPendingWritesOfOldObject();
    void hardwareDefinition_data();
    void hardwareDefinition();
    void keyCodeNameMap_data();
    void keyCodeNameMap();
    void keyCodeFileLists();
    void displayNames_data();
    void displayNames();
    void languageMapOrder();
    void languageTexts_data();
    void languageTexts();
    void languageCodeMustBePlain_data();
    void languageCodeMustBePlain();
    void languageCodeCannotLeaveDirectory();
    void fileReplacerKeepsTargetWhenSourceUnreadable();
    void fileReplacerReplacesWhole();
    void profileReplaceKeepsEntryWhenSourceUnreadable();
    void profileReplaceSyncsOldObjectFirst();
    void profileReplaceOutOfRange();
    void profileExportIncludesPendingWrites();
    void profileImportTakesOnlyProfiles_data();
    void profileImportTakesOnlyProfiles();
    void profileStoreUserPictureLength_data();
    void profileStoreUserPictureLength();
    void profileStoreKeyMatrixSection();
    void profileStoreLightingKeepsWhatWasNotRead_data();
    void profileStoreLightingKeepsWhatWasNotRead();
    void factoryValue();
    void skinCount();
};

// The rows pick texts that an INI file could distort: an unquoted comma would split a value into a
// list, and the address has a colon, slashes and a space. The empty list must come back empty, not
// as one empty text.
void tst_SettingsStores::appConfigRoundTrip_data()
{
    QTest::addColumn<QVariantList>("saved");
    QTest::addColumn<QStringList>("loaded");
    QTest::newRow("mixed types read back as texts")
        << QVariantList { 1, 2, true, QStringLiteral("x") } << QStringList { "1", "2", "true", "x" };
    QTest::newRow("text with a comma") << QVariantList { QStringLiteral("a, b") } << QStringList { "a, b" };
    QTest::newRow("address") << QVariantList { QStringLiteral("file:/home/u/p q.png") }
                             << QStringList { "file:/home/u/p q.png" };
    QTest::newRow("empty list") << QVariantList {} << QStringList {};
}

void tst_SettingsStores::appConfigRoundTrip()
{
    QFETCH(QVariantList, saved);
    QFETCH(QStringList, loaded);
    TestModules modules(false);
    {
        // The inner block destroys the writing object, which flushes it, before the file is opened
        // again for reading.
        QSettings file(modules.path("setting/apConfig.bin"), QSettings::IniFormat);
        AppConfigStore::save(file, saved);
    }
    QSettings file(modules.path("setting/apConfig.bin"), QSettings::IniFormat);
    const QVariantList back = AppConfigStore::load(file);
    // The size is compared first, so that at(i) stays within both lists in the loop.
    QCOMPARE(back.size(), loaded.size());
    for (int i = 0; i < back.size(); ++i) {
        // Numbers and booleans come back as texts too: true is loaded as "true", so a caller has
        // to convert each element itself.
        QCOMPARE(back.at(i).typeId(), QMetaType::QString);
        QCOMPARE(back.at(i).toString(), loaded.at(i));
    }
}

// Saving a shorter list lowers total but does not clear the group. With 40 stored entries and 32
// saved, load() stops after element 31, while keys 32 to 39 still hold old32 to old39 in the file.
void tst_SettingsStores::appConfigKeepsKeysBeyondTotal()
{
    TestModules modules(false);
    QByteArray forty = "[common]\ntotal=40\n";
    for (int i = 0; i < 40; ++i)
        forty += QByteArray::number(i) + "=old" + QByteArray::number(i) + "\n";
    QVERIFY(modules.writeFile("setting/apConfig.bin", forty));
    QVariantList saved;
    for (int i = 0; i < 32; ++i)
        saved << i;
    {
        QSettings file(modules.path("setting/apConfig.bin"), QSettings::IniFormat);
        AppConfigStore::save(file, saved);
    }
    QSettings file(modules.path("setting/apConfig.bin"), QSettings::IniFormat);
    QCOMPARE(AppConfigStore::load(file).size(), 32);
    QCOMPARE(AppConfigStore::load(file).at(31).toString(), QStringLiteral("31"));
    for (int i = 32; i < 40; ++i)
        QCOMPARE(file.value(QStringLiteral("common/%1").arg(i)).toString(), QStringLiteral("old%1").arg(i));
}

// total decides the length of the list, not the keys present. With total=3 and key 1 absent, the
// gap is filled so that "c" stays at position 2.
void tst_SettingsStores::appConfigMissingElementReadsZero()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile("setting/apConfig.bin", "[common]\ntotal=3\n0=a\n2=c\n"));
    QSettings file(modules.path("setting/apConfig.bin"), QSettings::IniFormat);
    const QVariantList back = AppConfigStore::load(file);
    QCOMPARE(back, (QVariantList { QStringLiteral("a"), 0, QStringLiteral("c") }));
    // The filler is an int, while the elements that were in the file are texts; the type is
    // checked by itself to pin that difference.
    QCOMPARE(back.at(1).typeId(), QMetaType::Int);

    // Without total the list is empty, even though element 0 is there.
    QVERIFY(modules.writeFile("setting/other.bin", "[common]\n0=a\n"));
    QSettings noTotal(modules.path("setting/other.bin"), QSettings::IniFormat);
    QVERIFY(AppConfigStore::load(noTotal).isEmpty());
}

// reset() takes over the old object, puts the factory file's bytes in place of the user's and
// returns a new object for the same path. The caller must go on with the returned one.
void tst_SettingsStores::appConfigResetReplacesWithFactory()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile("setting/apConfig.bin", "[common]\ntotal=1\n0=mine\n"));
    QVERIFY(modules.writeFile("setting/apConfigD.bin", "[common]\ntotal=2\n0=f0\n1=f1\n"));
    auto *current = new QSettings(modules.path("setting/apConfig.bin"), QSettings::IniFormat);
    // QPointer turns null when its object is deleted, so the test can watch for the deletion
    // without touching freed memory.
    QPointer<QSettings> old(current);
    QSettings *fresh = AppConfigStore::reset(current, modules.path("setting/apConfigD.bin"), nullptr);
    QVERIFY(fresh != current);
    QCOMPARE(AppConfigStore::load(*fresh), (QVariantList { QStringLiteral("f0"), QStringLiteral("f1") }));
    QCOMPARE(modules.readFile("setting/apConfig.bin"), modules.readFile("setting/apConfigD.bin"));
    QTRY_VERIFY(old.isNull()); // deleted once the event loop runs
    // The parent passed to reset() was null, so nothing else deletes the new object.
    delete fresh;
}

// With no factory file to copy, the user's file is removed instead of kept. The object returned is
// still usable and simply reads as an empty list.
void tst_SettingsStores::appConfigResetWithoutFactoryStartsEmpty()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile("setting/apConfig.bin", "[common]\ntotal=1\n0=mine\n"));
    auto *current = new QSettings(modules.path("setting/apConfig.bin"), QSettings::IniFormat);
    QSettings *fresh = AppConfigStore::reset(current, modules.path("setting/apConfigD.bin"), nullptr);
    QVERIFY(AppConfigStore::load(*fresh).isEmpty());
    QVERIFY(!QFile::exists(modules.path("setting/apConfig.bin")));
    delete fresh;
}

// The old object outlives the replacement for a while, since it is deleted through the event loop.
// Nothing it was given before reset() may show up in the file afterwards.
void tst_SettingsStores::appConfigResetDropsPendingWritesOfOldObject()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile("setting/apConfig.bin", "[common]\ntotal=1\n0=mine\n"));
    QVERIFY(modules.writeFile("setting/apConfigD.bin", "[common]\ntotal=1\n0=factory\n"));
    auto *current = new QSettings(modules.path("setting/apConfig.bin"), QSettings::IniFormat);
    AppConfigStore::save(*current, { QStringLiteral("unsaved") }); // not yet on disk
    QSettings *fresh = AppConfigStore::reset(current, modules.path("setting/apConfigD.bin"), nullptr);
    // Deferred deletions normally wait for the event loop. Sending them here runs the old object's
    // destructor now, which is the last moment at which it could write to the file.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // This is opened after the deletion, so a late write by the old object would be seen here.
    QSettings check(modules.path("setting/apConfig.bin"), QSettings::IniFormat);
    QCOMPARE(AppConfigStore::load(check), (QVariantList { QStringLiteral("factory") }));
    delete fresh;
}

// The loaded list is flat: total_HW, total_FW, then six fields for each key. Two keys therefore
// give 2 + 2 * 6 = 14 values.
void tst_SettingsStores::hardwareDefinition_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QVariantList>("expected");
    QTest::newRow("two keys") << QByteArray("[0]\ntotal_HW=2\ntotal_FW=128\n1=0, 0, 1, ESC, 0, 41\n"
                                            "2=64, 0, 1, F1, 1, 58\n")
                              << 0 << QVariantList { 2, 128, 0, 0, 1, "ESC", 0, 41u, 64, 0, 1, "F1", 1, 58u };
    // The group is chosen by its number, so layout 2 must skip the values under [0]. The quoted
    // comma has to survive as a key name and not split the entry into seven fields.
    QTest::newRow("layout group by number") << QByteArray(
        "[0]\ntotal_HW=1\ntotal_FW=1\n1=9, 9, 9, X, 9, 9\n[2]\ntotal_HW=1\ntotal_FW=128\n"
        "1=5, 6, 2, \",\", 54, 54\n") << 2 << QVariantList { 1, 128, 5, 6, 2, ",", 54, 54u };
    QTest::newRow("missing layout") << QByteArray("[0]\ntotal_HW=1\n") << 1 << QVariantList { 0, 0 };
    // 0x10 is not decimal and reads as 0. Entry 1 ends after three fields, so its name is empty
    // and its last two numbers are 0; entry 2 is missing altogether and still takes its six
    // places.
    QTest::newRow("short and non-decimal fields")
        << QByteArray("[0]\ntotal_HW=2\ntotal_FW=128\n1=0x10, 3, 1\n") << 0
        << QVariantList { 2, 128, 0, 3, 1, "", 0, 0u, 0, 0, 0, "", 0, 0u };
    // An empty expected list marks the row where only the length is checked.
    QTest::newRow("corrupt count is bounded")
        << QByteArray("[0]\ntotal_HW=2000000000\ntotal_FW=128\n") << 0 << QVariantList {};
}

void tst_SettingsStores::hardwareDefinition()
{
    QFETCH(QByteArray, file);
    QFETCH(int, layout);
    QFETCH(QVariantList, expected);
    TestModules modules(false);
    QVERIFY(modules.writeFile("setting/HWDef.bin", file));
    const QVariantList list = HardwareDefinition::load(modules.path("setting/HWDef.bin"), quint8(layout));
    if (expected.isEmpty()) {
        // The count in the file is two billion, but no more than 1024 keys are built: 2 + 6 * 1024
        // = 6146 values. Without the bound a damaged number would decide how much memory is used.
        QCOMPARE(list.size(), 2 + 6 * 1024);
        return;
    }
    QCOMPARE(list, expected);
    for (int i = 0; i < list.size(); ++i) {
        // The position tells the field: i = 5 gives (5 - 2) % 6 = 3, the key name, and i = 7 gives
        // 5, the unsigned last field. The two totals in front get -1 and count as plain ints.
        const int field = i < 2 ? -1 : (i - 2) % 6;
        const QMetaType::Type type
            = field == 3 ? QMetaType::QString : (field == 5 ? QMetaType::UInt : QMetaType::Int);
        QCOMPARE(list.at(i).typeId(), int(type));
    }
}

// Names and codes are paired by position, and the shorter list sets the number of pairs. A later
// pair with the same name replaces the earlier one.
void tst_SettingsStores::keyCodeNameMap_data()
{
    QTest::addColumn<QVariantList>("names");
    QTest::addColumn<QVariantList>("codes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code"); // -1: not in the map
    QTest::newRow("plain") << QVariantList { "A", "B" } << QVariantList { "4", "5" } << "B" << 5;
    QTest::newRow("repeated name keeps last")
        << QVariantList { "A", "A" } << QVariantList { "4", "5" } << "A" << 5;
    QTest::newRow("surplus names unpaired")
        << QVariantList { "A", "B", "C" } << QVariantList { "4" } << "B" << -1;
    // Only the low 8 bits are kept: 260 - 256 = 4.
    QTest::newRow("cut to 8 bits") << QVariantList { "A" } << QVariantList { "260" } << "A" << 4;
    QTest::newRow("not decimal") << QVariantList { "A" } << QVariantList { "0x10" } << "A" << 0;
}

void tst_SettingsStores::keyCodeNameMap()
{
    QFETCH(QVariantList, names);
    QFETCH(QVariantList, codes);
    QFETCH(QString, name);
    QFETCH(int, code);
    const QMap<QString, quint8> map = KeyCodeTable::nameMap(names, codes);
    // Presence is checked apart from the value, because value() returns 0 for a missing name, and
    // 0 is also the code of a text that is not decimal.
    QCOMPARE(map.contains(name), code >= 0);
    if (code >= 0)
        QCOMPARE(int(map.value(name)), code);
}

// One table object is used while the file is missing, then written, then rewritten. Its answers
// must follow the file each time, so it cannot hold on to lists read earlier.
void tst_SettingsStores::keyCodeFileLists()
{
    TestModules modules(false);
    const KeyCodeTable table(modules.path("setting/KeyCodeDef.bin"));
    QVERIFY(table.names().isEmpty());
    QVERIFY(table.codes().isEmpty());
    QVERIFY(modules.writeFile(
        "setting/KeyCodeDef.bin", "[common]\nusbStr=A, \",\", \"\\xe4\", NUM 1\nusbCode=4, 54, 5, 89\n"));
    // The quoted comma is one name, and the escape \xe4 in the file reads as the same letter as
    // the UTF-8 bytes c3 a4.
    QCOMPARE(table.names(), (QVariantList { "A", ",", QString::fromUtf8("\xc3\xa4"), "NUM 1" }));
    QCOMPARE(table.codes(), (QVariantList { "4", "54", "5", "89" }));
    // One-element lists are stored as plain texts: still one element, not split into characters.
    QVERIFY(modules.writeFile("setting/KeyCodeDef.bin", "[common]\nusbStr=\xc3\xa4\nusbCode=\n"));
    QCOMPARE(table.names(), (QVariantList { QString::fromUtf8("\xc3\xa4") }));
    // A key with nothing after the equals sign gives no elements, not one empty code.
    QVERIFY(table.codes().isEmpty());
}

// The row names are the six digits of a language file: three for the language and three for the
// country. Country 0 adds nothing to the name, other countries appear in brackets, and language 25
// has names of its own for countries 44 and 208.
void tst_SettingsStores::displayNames_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("country");
    QTest::addColumn<QString>("name");
    QTest::newRow("031000") << 31 << 0 << "ENGLISH";
    QTest::newRow("025044") << 25 << 44 << "CHINESE (Simp)";
    QTest::newRow("025208") << 25 << 208 << "CHINESE (Trad)";
    QTest::newRow("031225") << 31 << 225 << "ENGLISH (UNITED STATES)";
    QTest::newRow("059000") << 59 << 0 << "JAPANESE";
    QTest::newRow("066000") << 66 << 0 << "KOREAN";
    QTest::newRow("042000") << 42 << 0 << "GERMAN";
    QTest::newRow("037000") << 37 << 0 << "FRENCH";
    QTest::newRow("111000") << 111 << 0 << "SPANISH";
    QTest::newRow("042082") << 42 << 82 << "GERMAN (GERMANY)";
    QTest::newRow("000000") << 0 << 0 << "DEFAULT";
    // Numbers past the end of the tables must give a text and not an out-of-range read.
    QTest::newRow("beyond the table") << 999 << 999 << "UNKNOWN (UNKNOWN)";
}

void tst_SettingsStores::displayNames()
{
    QFETCH(int, language);
    QFETCH(int, country);
    QFETCH(QString, name);
    QCOMPARE(LanguageCatalog::displayName(language, country), name);
}

// languages() maps each display name to the code taken from the file name. QVariantMap sorts by
// key, so the order is that of the display names, whatever order the directory lists the files in.
void tst_SettingsStores::languageMapOrder()
{
    TestModules modules(false);
    const LanguageCatalog catalog(modules.path("i18n"));
    // The i18n directory has no language files yet; that gives an empty map and no error.
    QVERIFY(catalog.languages().isEmpty());
    // Seven files are written and five are listed: lang_031000.txt has the wrong extension and
    // other.ini the wrong beginning.
    for (const char *name : { "lang_031000.ini", "lang_025208.ini", "lang_025044.ini", "LANG_042000.ini",
             "lang_x.ini", "lang_031000.txt", "other.ini" })
        QVERIFY(modules.writeFile(QStringLiteral("i18n/") + QLatin1String(name), "[font]\nfamily=A\n"));
    const QVariantMap map = catalog.languages();
    // Names match ignoring case, as on the platform the files were first made for.
    QCOMPARE(
        map.keys(), (QStringList { "CHINESE (Simp)", "CHINESE (Trad)", "DEFAULT", "ENGLISH", "GERMAN" }));
    QCOMPARE(map.value("CHINESE (Simp)").toString(), QStringLiteral("025044"));
    QCOMPARE(map.value("CHINESE (Trad)").toString(), QStringLiteral("025208"));
    QCOMPARE(map.value("ENGLISH").toString(), QStringLiteral("031000"));
    QCOMPARE(map.value("DEFAULT").toString(), QStringLiteral("x.ini")); // not six digits: language 0
}

// strings starts with the font family, followed by texts 1 to total, so its size is total + 1 and
// text n sits at index n. messages holds four texts in each row, whatever total says.
void tst_SettingsStores::languageTexts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("total 3 gives four texts")
        << QByteArray(
               "[font]\nfamily=Noto Sans CJK SC\ntotal=3\n[strings]\n1=ONE\n2=\"A, B\"\n3=\xe4\xb8\x89\n"
               "[msg]\n0=t0\n1=t1\n2=t2\n3=t3\n")
        << QStringList { "Noto Sans CJK SC", "ONE", "A, B", QString::fromUtf8("\xe4\xb8\x89") }
        << QStringList { "t0", "t1", "t2", "t3" };
    // Gaps are filled with empty texts. Text 2 stays at index 2 although the family and text 1 are
    // missing, so callers can index by number.
    QTest::newRow("missing entries read empty")
        << QByteArray("[font]\ntotal=2\n[strings]\n2=TWO\n[msg]\n0=t0\n") << QStringList { "", "", "TWO" }
        << QStringList { "t0", "", "", "" };
    // QSettings reads an unquoted comma as a list of two, and such a list has no single text to
    // return. A translation with a comma has to be quoted, as in the first row.
    QTest::newRow("unquoted comma reads empty")
        << QByteArray("[font]\nfamily=A\ntotal=1\n[strings]\n1=A, B\n") << QStringList { "A", "" }
        << QStringList { "", "", "", "" };
}

void tst_SettingsStores::languageTexts()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, strings);
    QFETCH(QStringList, messages);
    TestModules modules(false);
    QVERIFY(modules.writeFile("i18n/lang_025044.ini", file));
    const LanguageCatalog::Texts texts = LanguageCatalog(modules.path("i18n")).load("025044");
    QCOMPARE(texts.strings, strings);
    QCOMPARE(texts.messages, messages);
}

// A plain code has exactly six characters and no slash, backslash or double dot. The rows for the
// parent path, the dots and both slashes are six characters long, so their length cannot be what
// rejects them.
void tst_SettingsStores::languageCodeMustBePlain_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("plain");
    QTest::newRow("digits") << "031000" << true;
    // This one fails on length: it has five characters, whereas ab.ini below has six and a single
    // dot is allowed.
    QTest::newRow("code of a non-digit file") << "x.ini" << false;
    QTest::newRow("six with a dot") << "ab.ini" << true;
    QTest::newRow("parent") << "../../" << false;
    QTest::newRow("dots") << "a..bcd" << false;
    QTest::newRow("slash") << "03/000" << false;
    QTest::newRow("backslash") << "03\\000" << false;
    QTest::newRow("too long") << "0310000" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_SettingsStores::languageCodeMustBePlain()
{
    QFETCH(QString, code);
    QFETCH(bool, plain);
    QCOMPARE(LanguageCatalog::isPlainCode(code), plain);
}

// A file is planted where a code of "../../" would lead, and load() must return nothing from it.
void tst_SettingsStores::languageCodeCannotLeaveDirectory()
{
    TestModules modules(false);
    // "lang_" + "../../" + ".ini" would resolve to i18n/.ini through the directory "lang_..".
    QDir().mkpath(modules.path("i18n/lang_.."));
    QVERIFY(modules.writeFile("i18n/.ini", "[font]\nfamily=OUTSIDE\n[msg]\n0=OUTSIDE\n"));
    // This proves that the joined path really reaches the planted file. Without it, the empty
    // texts below could just mean that there was nothing to find.
    QVERIFY(QFile::exists(modules.path("i18n/lang_../../.ini")));
    const LanguageCatalog::Texts outside = LanguageCatalog(modules.path("i18n")).load("../../");
    // A refused code gives lists of the usual shape, one empty family and four empty messages, so
    // a caller can index them without a special case.
    QCOMPARE(outside.strings, QStringList { QString() });
    QCOMPARE(outside.messages, QStringList(4, QString()));
}

// The copy must fail before the target is touched. Two kinds of unreadable source are tried: a
// path that does not exist, and a directory, which exists but has no bytes to read.
void tst_SettingsStores::fileReplacerKeepsTargetWhenSourceUnreadable()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile("setting/p1.bin", "[color]\ncolor=1\n"));
    QVERIFY(!FileReplacer::replaceWithCopy(
        modules.path("setting/missing.pf"), 1 << 20, modules.path("setting/p1.bin")));
    QCOMPARE(modules.readFile("setting/p1.bin"), QByteArray("[color]\ncolor=1\n"));
    QVERIFY(!FileReplacer::replaceWithCopy(modules.path("setting"), 1 << 20, modules.path("setting/p1.bin")));
    QCOMPARE(modules.readFile("setting/p1.bin"), QByteArray("[color]\ncolor=1\n"));
}

// The target is much longer than the source, 5000 bytes against 5, so writing over it in place
// would leave a tail of the old content.
void tst_SettingsStores::fileReplacerReplacesWhole()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile("a.pf", QByteArray(5000, 'x')));
    QVERIFY(modules.writeFile("b.pf", "short"));
    QVERIFY(FileReplacer::replaceWithCopy(modules.path("b.pf"), 1 << 20, modules.path("a.pf")));
    QCOMPARE(modules.readFile("a.pf"), QByteArray("short"));
    // No temporary file is left behind.
    QCOMPARE(QDir(modules.path("")).entryList(QDir::Files), (QStringList { "a.pf", "b.pf" }));
    // A missing target directory is an error; it is not created.
    QVERIFY(!FileReplacer::replaceWithCopy(modules.path("b.pf"), 1 << 20, modules.path("nodir/x.pf")));
}

// When the source cannot be read, the list keeps the same object, that object still reads the old
// colors, and the file keeps its bytes. The three are checked separately because a half-done
// replacement could break one without the others.
void tst_SettingsStores::profileReplaceKeepsEntryWhenSourceUnreadable()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile("setting/p1.bin", "[color]\ncolor=1, 2\n"));
    QList<QSettings *> entries = ProfileFiles::open(modules.paths(), 1, nullptr);
    QSettings *before = entries.at(0);
    QVERIFY(!ProfileFiles::replace(entries, 0, modules.path("nothing.pf"), nullptr));
    QCOMPARE(entries.at(0), before);
    QCOMPARE(ProfileStore(*entries.at(0)).colors(), (QVariantList { "1", "2" }));
    QCOMPARE(modules.readFile("setting/p1.bin"), QByteArray("[color]\ncolor=1, 2\n"));
    qDeleteAll(entries);
}

// The old QSettings writes what it still holds when it is destroyed, and that happens after the
// new file is in place. Its changes have to be settled before the copy, or they would end up in
// the imported profile.
void tst_SettingsStores::profileReplaceSyncsOldObjectFirst()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile("setting/p1.bin", "[color]\ncolor=1\n"));
    QVERIFY(modules.writeFile("import.pf", "[color]\nledType=9, 9, 9, 9, 9, 9, 9\n"));
    QList<QSettings *> entries = ProfileFiles::open(modules.paths(), 1, nullptr);
    QPointer<QSettings> old(entries.at(0));
    ProfileStore(*entries.at(0)).setColors({ 7, 7 }); // pending, not yet on disk
    QVERIFY(ProfileFiles::replace(entries, 0, modules.path("import.pf"), nullptr));
    // The list entry now points to a new object; pointers taken from the list earlier must not be
    // used any more.
    QVERIFY(entries.at(0) != old);
    QCOMPARE(ProfileStore(*entries.at(0)).ledType().size(), 7);
    // The imported file has no colors, so neither the stored 1 nor the 7, 7 set above may be
    // carried over.
    QVERIFY(ProfileStore(*entries.at(0)).colors().isEmpty());
    // Waiting for the deletion first makes the byte comparison below cover the old object's
    // destructor too.
    QTRY_VERIFY(old.isNull());
    // The old object's pending write did not reach the new file.
    QCOMPARE(modules.readFile("setting/p1.bin"), modules.readFile("import.pf"));
    qDeleteAll(entries);
}

// Two entries have the indexes 0 and 1, so 2 is the first one past the end. Both bad indexes are
// refused with the list unchanged.
void tst_SettingsStores::profileReplaceOutOfRange()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile("import.pf", "[color]\ncolor=1\n"));
    QList<QSettings *> entries = ProfileFiles::open(modules.paths(), 2, nullptr);
    const QList<QSettings *> before = entries;
    QVERIFY(!ProfileFiles::replace(entries, 2, modules.path("import.pf"), nullptr));
    QVERIFY(!ProfileFiles::replace(entries, -1, modules.path("import.pf"), nullptr));
    QCOMPARE(entries, before);
    // Entry 0 is p1.bin, so index 2 would have created p3.bin.
    QVERIFY(!QFile::exists(modules.path("setting/p3.bin")));
    qDeleteAll(entries);
}

// exportTo() must first bring the profile's own file up to date and then copy it. An export taken
// from the disk alone could miss what the object was just given.
void tst_SettingsStores::profileExportIncludesPendingWrites()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile("setting/p1.bin", "[color]\ncolor=1\n"));
    QList<QSettings *> entries = ProfileFiles::open(modules.paths(), 1, nullptr);
    ProfileStore(*entries.at(0)).setLedType({ 1, 2, 3, 4, 5, 6, 7 });
    QVERIFY(ProfileFiles::exportTo(entries, 0, modules.path("out.pf")));
    // Equal bytes show that the change reached p1.bin as well as the exported copy.
    QCOMPARE(modules.readFile("out.pf"), modules.readFile("setting/p1.bin"));
    QVERIFY(modules.readFile("out.pf").contains("ledType=1, 2, 3, 4, 5, 6, 7"));
    // With one profile open, index 1 is out of range and the export is refused.
    QVERIFY(!ProfileFiles::exportTo(entries, 1, modules.path("out.pf")));
    qDeleteAll(entries);
}

// The damaged rows are mostly cut from or built on the shipped factory profile, so that each
// differs from a good file in one respect and the reason given can be tied to it.
void tst_SettingsStores::profileImportTakesOnlyProfiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason"); // empty: taken
    QFile shipped(shippedDataDir() + QStringLiteral("/setting/pD.bin"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray factory = shipped.readAll();
    QTest::newRow("the factory profile") << factory << "";
    QTest::newRow("lighting only") << QByteArray("[color]\nledType=2, 63, 4, 0, 7, 224, 60\n") << "";
    // @Invalid() is how QSettings writes a value that holds nothing. That and an unknown group
    // must not make a profile unacceptable.
    QTest::newRow("an empty list and a key we do not read")
        << QByteArray("[General]\nnote=x\n[color]\ncolor=@Invalid()\n[keydefine0]\n3=4, 0\n") << "";
    QTest::newRow("a text file") << QByteArray("root:x:0:0:root:/root:/bin/bash\n")
                                 << "neither a group nor a setting";
    QTest::newRow("empty") << QByteArray("\n") << "it is empty";
    QByteArray random(8192, '\0');
    // A fixed formula keeps the row the same on each run: the first bytes are 13 and 151. The
    // values run from 0 to 250, so zero bytes occur, which a text file would not have.
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("random bytes") << random << "not a text file";
    // The cut falls 300 bytes after the start of the heading, inside the list of picture 0. The
    // reason has to name the key and the line.
    QTest::newRow("cut short in a picture")
        << factory.left(factory.indexOf("[userPicture]") + 300) << "userPicture/0 (line";
    // The newline in the search keeps 15= and the like from matching. The + 3 keeps "5=" itself,
    // so the file ends with a key that has no values.
    QTest::newRow("cut short in a key") << factory.left(factory.indexOf("\n5=") + 3) << "keydefine0/5";
    QTest::newRow("a macro") << QByteArray("[config]\ndid=-1\nindex=0\nrepeat=1\ntotal=0\n")
                             << "holds no lighting, picture or key settings";
    QTest::newRow("a word for a number")
        << QByteArray("[color]\nledType=2, 63, 4, 0, 7, 224, sixty\n") << "\"sixty\", which is not a number";
    // The settings library would read this key as color/ledType, with a single value.
    QTest::newRow("an escaped key") << QByteArray(
        "[color]\nled%54ype=5\ncolor=" + QByteArray("1, ").repeated(20) + "1\n")
                                    << "names a key the settings format would read otherwise";
    // The settings library ends the line at the carriage return: the picture would be cut short.
    QByteArray carriageReturn = factory;
    // 200 bytes after the start of the heading is the middle of a list, far from any line end.
    carriageReturn[carriageReturn.indexOf("[userPicture]") + 200] = '\r';
    QTest::newRow("a carriage return inside a value") << carriageReturn << "neither a group nor a setting";
    // A carriage return directly before the newline is an ordinary line end and is accepted,
    // unlike the one in the row above.
    QTest::newRow("carriage returns as line ends") << QByteArray(factory).replace("\n", "\r\n") << "";
    // Blank lines pad a valid profile to exactly 600 KiB, so its size is the only ground for
    // refusal.
    QTest::newRow("600 KiB") << factory + QByteArray(600 * 1024 - factory.size(), '\n')
                             << "larger than 512 KiB";
}

// An empty reason means that the import must succeed; otherwise the reason reported must contain
// the given text, and the old profile must stay in use.
void tst_SettingsStores::profileImportTakesOnlyProfiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    TestModules modules(false);
    const QByteArray old = "[color]\ncolor=1, 2\n";
    QVERIFY(modules.writeFile("setting/p1.bin", old));
    QVERIFY(modules.writeFile("import.pf", content));
    QList<QSettings *> entries = ProfileFiles::open(modules.paths(), 1, nullptr);
    // The weak pointer serves both outcomes: it turns null after a successful import and still
    // equals the entry after a refusal.
    QPointer<QSettings> before(entries.at(0));
    const FileReplacer::Copy imported
        = ProfileFiles::importFrom(entries, 0, modules.path("import.pf"), nullptr);
    if (reason.isEmpty()) {
        QVERIFY2(imported.ok(), qPrintable(imported.reason));
        // The bytes are copied as they are, not rewritten by QSettings, so unknown groups and line
        // ends survive.
        QCOMPARE(modules.readFile("setting/p1.bin"), content);
        QTRY_VERIFY(before.isNull());
    } else {
        // Refused is checked in addition to the text, so that a read or write error with a similar
        // message does not pass.
        QCOMPARE(imported.kind, FileReplacer::Copy::Kind::Refused);
        QVERIFY2(imported.reason.contains(reason), qPrintable(imported.reason));
        QCOMPARE(entries.at(0), before);
        QCOMPARE(modules.readFile("setting/p1.bin"), old);
    }
    // Hidden files are listed too, so a temporary copy left behind by either outcome would show up
    // here.
    QCOMPARE(QDir(modules.path("setting")).entryList(QDir::Files | QDir::Hidden), QStringList { "p1.bin" });
    qDeleteAll(entries);
}

// 384 is too short and 513 is one too many; only a list of exactly 512 values is returned as
// stored.
void tst_SettingsStores::profileStoreUserPictureLength_data()
{
    QTest::addColumn<int>("stored"); // -1: missing
    QTest::addColumn<bool>("returned");
    QTest::newRow("512") << 512 << true;
    QTest::newRow("384") << 384 << false;
    QTest::newRow("513") << 513 << false;
    QTest::newRow("missing") << -1 << false;
}

void tst_SettingsStores::profileStoreUserPictureLength()
{
    QFETCH(int, stored);
    QFETCH(bool, returned);
    TestModules modules(false);
    QSettings file(modules.path("setting/p1.bin"), QSettings::IniFormat);
    ProfileStore store(file);
    QVariantList picture;
    // Values run from 1 to 200 and are never 0, so a stored picture cannot be mistaken for the
    // zero-filled one. With stored at -1 the loop does not run and nothing is written.
    for (int i = 0; i < stored; ++i)
        picture << (i % 200 + 1);
    if (stored >= 0)
        store.setUserPicture(3, picture);
    const QVariantList back = store.userPicture(3);
    // The size is 512 even when the stored list is unusable, so a caller can rely on it; the
    // content is then all zeros.
    QCOMPARE(back.size(), 512);
    QCOMPARE(back, returned ? picture : QVariantList(512, 0));
}

// setKeyMatrix() splits the flat list into two values for each key: key k gets elements 2k and 2k
// + 1. Only the section of the given number may change.
void tst_SettingsStores::profileStoreKeyMatrixSection()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile("setting/p1.bin", "[keydefine1]\n5=9, 9\n[color]\ncolor=1\n"));
    {
        QSettings file(modules.path("setting/p1.bin"), QSettings::IniFormat);
        QVariantList matrix;
        for (int k = 0; k < 256; ++k)
            matrix << k;
        ProfileStore(file).setKeyMatrix(0, matrix);
    }
    QSettings file(modules.path("setting/p1.bin"), QSettings::IniFormat);
    file.beginGroup("keydefine0");
    // 256 values make 128 keys, numbered 0 to 127, which is why key 128 reads empty below.
    QCOMPARE(file.childKeys().size(), 128);
    // The group has to be closed before the store uses the same object, or its keys would be
    // looked up inside keydefine0.
    file.endGroup();
    ProfileStore store(file);
    // Since element k of the matrix is k, key 5 must hold 10 and 11, and key 127 must hold 254 and
    // 255.
    QCOMPARE(store.keyDefine(0, "5"), (QVariantList { "10", "11" }));
    QCOMPARE(store.keyDefine(0, "127"), (QVariantList { "254", "255" }));
    QCOMPARE(store.keyDefine(1, "5"), (QVariantList { "9", "9" }));
    QVERIFY(store.keyDefine(0, "128").isEmpty());
    QCOMPARE(file.value("color/color").toString(), QStringLiteral("1"));
}

// The rows are the four combinations of the two reads. An empty list passed to setLighting()
// stands for a value that could not be read.
void tst_SettingsStores::profileStoreLightingKeepsWhatWasNotRead_data()
{
    QTest::addColumn<bool>("ledTypeRead");
    QTest::addColumn<bool>("colorsRead");
    QTest::newRow("both") << true << true;
    QTest::newRow("LED type only") << true << false;
    QTest::newRow("palette only") << false << true;
    QTest::newRow("neither") << false << false;
}

// A read that failed leaves the stored value; it never empties it.
void tst_SettingsStores::profileStoreLightingKeepsWhatWasNotRead()
{
    QFETCH(bool, ledTypeRead);
    QFETCH(bool, colorsRead);
    TestModules modules(false);
    QVERIFY(modules.writeFile("setting/p1.bin", "[color]\nledType=1, 2, 3, 4, 5, 6, 7\ncolor=8, 9\n"));
    QSettings file(modules.path("setting/p1.bin"), QSettings::IniFormat);
    ProfileStore store(file);
    // The new values differ from the stored ones in what is checked later: 9 against 1 as the
    // first LED value, and 21 colors against 2.
    const QVariantList ledType { 9, 63, 4, 0, 7, 0, 0 };
    const QVariantList colors(21, 128);
    // Leaving out one or both values still counts as success; even with nothing to store, the
    // result is true.
    QVERIFY(store.setLighting(ledTypeRead ? ledType : QVariantList(), colorsRead ? colors : QVariantList()));
    QSettings fresh(modules.path("setting/p1.bin"), QSettings::IniFormat);
    const ProfileStore onDisk(fresh);
    QCOMPARE(onDisk.ledType().value(0).toInt(), ledTypeRead ? 9 : 1);
    QCOMPARE(onDisk.colors().size(), colorsRead ? 21 : 2);
}

// The value comes from pD.bin and its numbers arrive as texts. A key that the factory file lacks
// gives an invalid QVariant, which a caller can tell apart from a stored empty value.
void tst_SettingsStores::factoryValue()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile("setting/pD.bin", "[color]\ncolor=255, 0, 3\n"));
    QCOMPARE(ProfileFiles::factoryValue(modules.paths(), "color/color").toList(),
        (QVariantList { "255", "0", "3" }));
    QVERIFY(!ProfileFiles::factoryValue(modules.paths(), "color/ledType").isValid());
}

// Only directories are counted: readme.txt does not change the result. A path that does not exist
// gives 0, the same as one without skins.
void tst_SettingsStores::skinCount()
{
    TestModules modules(false);
    QCOMPARE(SkinDirectory::count(modules.path("img")), 0);
    QDir().mkpath(modules.path("img/skin1"));
    QVERIFY(modules.writeFile("img/readme.txt", "x"));
    QCOMPARE(SkinDirectory::count(modules.path("img")), 1);
    QDir().mkpath(modules.path("img/skin2"));
    QCOMPARE(SkinDirectory::count(modules.path("img")), 2);
    QCOMPARE(SkinDirectory::count(modules.path("nothing")), 0);
}

// Each row damages one file in one way; the test then runs the same set of loaders, so a slow or
// blocking read in any of them is noticed.
void tst_SettingsStores::damagedFilesCostLittle_data()
{
    QTest::addColumn<QString>("file"); // relative to modules/
    QTest::addColumn<QString>("damage"); // huge (94 MB, sparse), pipe, longname, longlist, outside
    QTest::newRow("huge key table") << "setting/HWDef.bin"
                                    << "huge";
    QTest::newRow("key table is a pipe") << "setting/HWDef.bin"
                                         << "pipe";
    QTest::newRow("200 KB key name") << "setting/HWDef.bin"
                                     << "longname";
    QTest::newRow("huge key code table") << "setting/KeyCodeDef.bin"
                                         << "huge";
    QTest::newRow("100000 key codes") << "setting/KeyCodeDef.bin"
                                      << "longlist";
    QTest::newRow("huge language") << "i18n/lang_031000.ini"
                                   << "huge";
    QTest::newRow("200 KB language text") << "i18n/lang_031000.ini"
                                          << "longname";
    QTest::newRow("huge profile") << "setting/p1.bin"
                                  << "huge";
    QTest::newRow("profile is a pipe") << "setting/p1.bin"
                                       << "pipe";
    QTest::newRow("profile leads outside") << "setting/p1.bin"
                                           << "outside";
}

// Damage may cost neither much time nor much memory, and it may not stop the other files from
// loading. A damaged profile must also be replaced by one that can be written.
void tst_SettingsStores::damagedFilesCostLittle()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    TestModules modules;
    const QString path = modules.path(file);
    // Creating a pipe or a link fails when the name is already taken, so the file is removed
    // first.
    QFile::remove(path);
    const QByteArray longText(200 * 1024, 'W'); // twice in the file: within the size cap
    if (damage == "huge") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(94 * 1024 * 1024));
    } else if (damage == "pipe") {
        // Opening a pipe for reading blocks until someone writes to it, and nobody does here. A
        // loader has to look at the file type before it opens the path.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (damage == "longname") {
        // One content serves both kinds of file: the key table loader reads group [0], and the
        // language loader reads [font] and [strings].
        QVERIFY(modules.writeFile(file,
            "[0]\ntotal_HW=1\ntotal_FW=128\n1=1, 2, 3, " + longText
                + ", 4, 5\n[font]\ntotal=1\n[strings]\n1=" + longText + "\n"));
    } else if (damage == "longlist") {
        QByteArray names = "[common]\nusbStr=";
        for (int i = 0; i < 100000; ++i)
            names += "K" + QByteArray::number(i) + ", ";
        QVERIFY(modules.writeFile(file, names + "end\n"));
    } else if (damage == "outside") {
        // The target lies beside the modules/ directory, and the link inside the tree leads to it.
        QVERIFY(modules.writeFile(
            "../elsewhere.bin", file.endsWith("HWDef.bin") ? "[0]\ntotal_FW=128\n" : "[color]\ncolor=1\n"));
        QVERIFY(QFile::link(modules.path("../elsewhere.bin"), path));
    }
    // The clock starts after the damage is done, so preparing the files does not count.
    QElapsedTimer clock;
    clock.start();
    const QVariantList hw = HardwareDefinition::load(modules.path("setting/HWDef.bin"), 0);
    const QVariantList names = KeyCodeTable(modules.path("setting/KeyCodeDef.bin")).names();
    const LanguageCatalog::Texts texts = LanguageCatalog(modules.path("i18n")).load("031000");
    QList<QSettings *> profiles = ProfileFiles::open(modules.paths(), 1, nullptr);
    // Writing is part of the timed run, because the profile must accept changes even after its
    // file was set aside.
    ProfileStore(*profiles.at(0)).setColors({ 1, 2, 3 });
    profiles.at(0)->sync();
    delete profiles.at(0);
    // Generous for a slow machine; the damage cost tens of seconds before.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    // A key table that is too large or is a pipe reads as two zeros. One reached through a link is
    // still read: it has only total_FW=128, which gives 0 and 128.
    if (file.endsWith("HWDef.bin") && damage != "longname")
        QCOMPARE(hw, (QVariantList { 0, damage == "outside" ? 128 : 0 }));
    // Index 5 is the name of the first key: two totals, then three numbers. The 200 KB text is cut
    // to 256 characters.
    if (damage == "longname" && file.endsWith("HWDef.bin"))
        QCOMPARE(hw.value(5).toString(), QString(256, 'W'));
    // Index 0 is the font family, so index 1 is the long text, cut to the same 256 characters.
    if (damage == "longname" && file.startsWith("i18n"))
        QCOMPARE(texts.strings.value(1), QString(256, 'W'));
    // Both the number of names and the length of each are bounded, so the 100000-entry row cannot
    // produce a list of that size.
    QVERIFY(names.size() <= 1024);
    for (const QVariant &name : names)
        QVERIFY(name.toString().size() <= 256);
    if (file.endsWith("p1.bin")) {
        // The damaged profile is kept aside, untouched; the run goes on with a fresh one.
        QVERIFY(QFileInfo(path + ".refused").isSymLink() || QFileInfo::exists(path + ".refused"));
        // The new profile must be a regular file of its own. If the link were still there, the
        // colors would be written to its target.
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        QVERIFY(modules.readFile(file).contains("color=1, 2, 3"));
        // The file outside keeps its old color, so the write above did not go through the link.
        if (damage == "outside")
            QCOMPARE(modules.readFile("../elsewhere.bin"), QByteArray("[color]\ncolor=1\n"));
        // The full size shows that the damaged file was kept whole and not cut down to the size
        // limit.
        if (damage == "huge")
            QCOMPARE(QFileInfo(path + ".refused").size(), 94 * 1024 * 1024);
    }
}

// A write that fails must leave three things in agreement: the file, the object that tried to
// write, and any object opened later. The setters report the failure by returning false.
void tst_SettingsStores::failedWriteKeepsWhatIsOnDisk()
{
    TestModules modules;
    QVERIFY(modules.writeFile("setting/p1.bin", "[color]\ncolor=1, 2, 3\n"));
    QList<QSettings *> profiles = ProfileFiles::open(modules.paths(), 1, nullptr);
    QSettings config(modules.path("setting/apConfig.bin"), QSettings::IniFormat);
    // The values and bytes are recorded while writing still works, to compare with after the
    // failure.
    const QVariantList configBefore = AppConfigStore::load(config);
    ProfileStore store(*profiles.at(0));
    const QByteArray profileOnDisk = modules.readFile("setting/p1.bin");
    const QByteArray configOnDisk = modules.readFile("setting/apConfig.bin");
    // The disk counts as full from here until release(), so the three writes in between must fail.
    FullDisk full;
    QVERIFY(full.isValid());
    const bool colorsKept = store.setColors({ 9, 9, 9 });
    const bool matrixKept = store.setKeyMatrix(0, QVariantList(256, 7));
    const bool configKept = AppConfigStore::save(config, { 1, 2, 3 });
    // The results are kept in variables and checked after the release, so the checks run with the
    // disk taking bytes again.
    full.release();
    QVERIFY(!colorsKept && !matrixKept && !configKept);
    // What the program reads, through the objects it holds and through new ones, is the disk.
    QCOMPARE(modules.readFile("setting/p1.bin"), profileOnDisk);
    QCOMPARE(modules.readFile("setting/apConfig.bin"), configOnDisk);
    // QSettings keeps a changed value in memory even when the sync fails. The store has to take it
    // back, or it would return 9, 9, 9 here and could write it to disk later.
    QCOMPARE(store.colors(), (QVariantList { "1", "2", "3" }));
    // The file had no key section, so undoing the failed matrix means that key 5 has no value at
    // all.
    QVERIFY(store.keyDefine(0, "5").isEmpty());
    QCOMPARE(AppConfigStore::load(config), configBefore);
    QSettings fresh(modules.path("setting/p1.bin"), QSettings::IniFormat);
    QCOMPARE(SettingsValues::toList(fresh.value("color/color")), (QVariantList { "1", "2", "3" }));
    // Once the disk takes bytes again, a write lands.
    QVERIFY(store.setColors({ 4, 5, 6 }));
    // The file itself is searched, since the store could answer from memory.
    QVERIFY(modules.readFile("setting/p1.bin").contains("color=4, 5, 6"));
    qDeleteAll(profiles);
}

// This main function creates a QCoreApplication, so no display is needed, yet there is an event
// loop for the deferred deletions. The moc output is included below because the class is defined
// in this source file.
QTEST_GUILESS_MAIN(tst_SettingsStores)
#include "tst_settingsstores.moc"
