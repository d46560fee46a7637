// SPDX-License-Identifier: GPL-3.0-or-later
// The view's settings slots on a temporary copy of the shipped modules/ tree.
#include "fulldisk.h"
#include "myqquickview.h"
#include "programfiles.h"
#include "scripteddialogs.h"
#include "testmodules.h"
#include "viewsync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// Uses the first character of the colour list as the first value of key 5, so colours and key
// assignments both tell which profile was read: "9, 9, 9" also gives key 5 the pair 9, 1.
QByteArray profileWith(const QByteArray &color)
{
    return "[color]\ncolor=" + color + "\n[keydefine0]\n5=" + color.left(1) + ", 1\n";
}
} // namespace

// The tests with a ScriptedView queue the dialog's answers beforehand and then look at the
// recorded requests and warnings. With no answer queued the dialog counts as cancelled.
class tst_ViewSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void profileActionsSayWhatBecameOfThem_data();
    void profileActionsSayWhatBecameOfThem();
    void apConfigThroughView();
    void resetApconfigReplacesObjectAndFile();
    void backgroundPathIsReadAsStored_data();
    void backgroundPathIsReadAsStored();
    void loadHWDefUsesLayoutOfTheView_data();
    void loadHWDefUsesLayoutOfTheView();
    void skinsCounted_data();
    void skinsCounted();
    void customFilePath_data();
    void customFilePath();
    void keyCodeListsAndNameMap();
    void languagesThroughView();
    void getKeydefineFollowsCurrentProfile();
    void profileSlotsWithoutProfileFile();
    void exportProfile_data();
    void exportProfile();
    void exportCancelledWritesNothing();
    void failedExportKeepsExistingFile();
    void importReplacesOneEntry();
    void importFromUnreadableFileKeepsProfile();
    void importCancelledChangesNothing();
    void resetThenGetKeydefine();
    void resetWithoutFactoryKeepsProfile();
    void loadDefaultProfile();
    void separateTreesReadShippedWriteUser();
};

void tst_ViewSettings::apConfigThroughView()
{
    TestModules modules;
    ScriptedView v;
    v.view.saveApConfig({ 1, 2, true, QStringLiteral("x") });
    // Values come back as texts, the boolean included.
    QCOMPARE(v.view.loadApConfig(), (QVariantList { "1", "2", "true", "x" }));
    v.view.apConfig()->sync();
    QSettings disk(modules.path("setting/apConfig.bin"), QSettings::IniFormat);
    // The number of values is stored beside them and limits what is loaded. Entry 31 is beyond the
    // new total of 4, so it stays in the file without being loaded.
    QCOMPARE(disk.value("common/total").toInt(), 4);
    QCOMPARE(disk.value("common/31").toString(), QStringLiteral("https://www.example.com/q5")); // kept
}

void tst_ViewSettings::resetApconfigReplacesObjectAndFile()
{
    TestModules modules;
    ScriptedView v;
    // Leaves changes in the old settings object, which must not find their way into the file after
    // the reset.
    v.view.saveApConfig({ 9, 9, 9 });
    QPointer<QSettings> old(v.view.apConfig());
    v.view.resetApconfig();
    QVERIFY(v.view.apConfig() != old);
    QCOMPARE(v.view.loadApConfig().size(), 32);
    // The old object is deleted from the event loop, which this check keeps running while it
    // waits.
    QTRY_VERIFY(old.isNull());
    // Compared only after the old object is gone, so a late write of the three 9s would be caught
    // here.
    QCOMPARE(modules.readFile("setting/apConfig.bin"), modules.readFile("setting/apConfigD.bin"));
}

// Read as a URL, the first name would be cut at "#", and the second would be cut at "?" and have
// %23 turned into "#".
void tst_ViewSettings::backgroundPathIsReadAsStored_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("present");
    QTest::newRow("hash and percent") << QStringLiteral("dir #1 50%") << true;
    QTest::newRow("question mark, escaped-looking") << QStringLiteral("a?b %23") << true;
    QTest::newRow("missing picture") << QStringLiteral("gone #2") << false;
}

// What follows "file:" is the path itself, not a URL to be cut at "#" or decoded at "%".
void tst_ViewSettings::backgroundPathIsReadAsStored()
{
    QFETCH(QString, folder);
    QFETCH(bool, present);
    TestModules modules;
    QTemporaryDir pictures;
    const QString path = pictures.filePath(folder + QStringLiteral("/bg.png"));
    if (present) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("png") == 3);
    }
    ScriptedView v;
    // Starts from the full shipped list and changes two entries: 6 takes the path and 5 is
    // switched on with it.
    QVariantList list = v.view.loadApConfig();
    list[5] = true;
    list[6] = QStringLiteral("file:") + path;
    v.view.saveApConfig(list);
    // A path whose picture does not exist comes back empty, although it was stored.
    QCOMPARE(v.view.loadApConfig().at(6).toString(), present ? QStringLiteral("file:") + path : QString());
}

// Before a synchronisation the layout comes from kbLayoutType in the file, here 1; afterwards it
// is 0. The two sections differ in the values checked below.
void tst_ViewSettings::loadHWDefUsesLayoutOfTheView_data()
{
    QTest::addColumn<bool>("synced");
    QTest::addColumn<QString>("firstName");
    QTest::newRow("layout of the file until synchronised") << false << "L1";
    QTest::newRow("layout 0 after synchronisation") << true << "L0";
}

void tst_ViewSettings::loadHWDefUsesLayoutOfTheView()
{
    QFETCH(bool, synced);
    QFETCH(QString, firstName);
    TestModules modules;
    QVERIFY(modules.writeFile("setting/HWDef.bin",
        "[common]\nkbLayoutType=1\nmaxMacro=17\nmaxProfile=5\n"
        "[0]\ntotal_HW=2\ntotal_FW=128\n1=1, 2, 1, L0, 3, 4\n2=5, 6, 2, B, 89, 0\n"
        "[1]\ntotal_HW=2\ntotal_FW=128\n1=1, 2, 1, L1, 3, 4\n2=5, 6, 2, B, 77, 300\n"));
    ScriptedView v;
    if (synced)
        QVERIFY(syncFirmware(v.view)); // no device link: only the caches
    const QVariantList list = v.view.loadHWDef();
    // Two totals followed by two entries of six values make 14. Entry 1 starts at index 2, so its
    // name is at 5; entry 2 starts at 8, so its last two values are at 12 and 13.
    QCOMPARE(list.size(), 14);
    QCOMPARE(list.at(5).toString(), firstName);
    QCOMPARE(list.at(12).toInt(), synced ? 89 : 77); // matrix of entry 2
    // 300 is larger than a byte and must come through uncut.
    QCOMPARE(list.at(13).toUInt(), synced ? 0u : 300u); // keyCode of entry 2
    QCOMPARE(v.view.ui_80H_GetHWMode().toInt(), synced ? 0 : 1);

    QVERIFY(modules.removeFile("setting/HWDef.bin"));
    // Without the file only the two totals remain, both 0.
    QCOMPARE(v.view.loadHWDef(), (QVariantList { 0, 0 }));
}

// The choice of skins is offered from two directories on. Files beside them do not count, and the
// name of a directory does not matter.
void tst_ViewSettings::skinsCounted_data()
{
    QTest::addColumn<QStringList>("dirs");
    QTest::addColumn<bool>("show");
    QTest::newRow("none") << QStringList {} << false;
    QTest::newRow("one skin and files") << QStringList { "skin1" } << false;
    QTest::newRow("two skins") << QStringList { "skin1", "skin2" } << true;
    QTest::newRow("any directory counts") << QStringList { "skin1", "other" } << true;
}

void tst_ViewSettings::skinsCounted()
{
    QFETCH(QStringList, dirs);
    QFETCH(bool, show);
    // Starts without the shipped files, so only the directories made here are counted.
    TestModules modules(false);
    for (const QString &d : dirs)
        QDir().mkpath(modules.path("img/" + d));
    QVERIFY(modules.writeFile("img/a.png", "x"));
    QVERIFY(modules.writeFile("img/b.txt", "x"));
    ScriptedView v;
    QCOMPARE(v.view.getIsSkinShow(), show);
}

void tst_ViewSettings::customFilePath_data()
{
    QTest::addColumn<QString>("answer"); // relative to modules/, or empty for cancelled
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("warned");
    QTest::newRow("cancelled") << "" << false << false;
    QTest::newRow("readable picture") << "pic.png" << true << false;
    QTest::newRow("unreadable picture") << "missing.png" << false << true;
    // Decoding these would hang or exhaust the UI thread.
    QTest::newRow("pipe") << "pipe.png" << false << true;
    QTest::newRow("link to /dev/zero") << "zero.png" << false << true;
    QTest::newRow("picture over the size cap") << "huge.png" << false << true;
}

void tst_ViewSettings::customFilePath()
{
    QFETCH(QString, answer);
    QFETCH(bool, readable);
    QFETCH(bool, warned);
    TestModules modules;
    // Only the first bytes of a PNG, so a pick that is accepted here has not been judged by
    // decoding the whole picture.
    QVERIFY(modules.writeFile("pic.png", "\x89PNG"));
    QCOMPARE(::mkfifo(QFile::encodeName(modules.path("pipe.png")).constData(), 0600), 0);
    QVERIFY(QFile::link("/dev/zero", modules.path("zero.png")));
    QFile huge(modules.path("huge.png"));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 30));
    huge.close();
    ScriptedView v;
    // Selects the language from which the title and text of the warning are taken.
    v.view.getGlobalStrings("031000");
    const QString path = answer.isEmpty() ? QString() : modules.path(answer);
    v.dialogs->answers = { path };
    QSignalSpy picked(&v.view, &myQQuickView::customFilePicked);
    v.view.getCustomFilePath();
    // Exactly one signal comes for each request, also after a cancelled dialog or a refused file;
    // its path is then empty.
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.at(0).at(0).toString(), readable ? path : QString());
    QCOMPARE(v.dialogs->requests.size(), 1);
    QCOMPARE(v.dialogs->requests.at(0).kind, QStringLiteral("open"));
    QCOMPARE(v.dialogs->requests.at(0).caption, QStringLiteral("Open File"));
    QCOMPARE(v.dialogs->requests.at(0).filter, QStringLiteral("Image Files(*.png)"));
    QCOMPARE(v.dialogs->requests.at(0).directory,
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    QCOMPARE(v.dialogs->warnings.size(), warned ? 1 : 0);
    if (warned) {
        QSettings en(modules.path("i18n/lang_031000.ini"), QSettings::IniFormat);
        QCOMPARE(v.dialogs->warnings.at(0).title, en.value("msg/2").toString());
        // The warning is the translated text followed directly by the path, so the space between
        // them has to come from the translation.
        QCOMPARE(v.dialogs->warnings.at(0).text, en.value("msg/3").toString() + path);

        // A language without "msg/2" gives the warning an empty title.
        QVERIFY(modules.writeFile("i18n/lang_042000.ini", "[msg]\n3=\"NEIN \"\n"));
        v.view.getGlobalStrings("042000");
        v.dialogs->answers = { path };
        v.view.getCustomFilePath();
        // The spy keeps counting, so the second request is entry 1.
        QCOMPARE(picked.size(), 2);
        QCOMPARE(picked.at(1).at(0).toString(), QString());
        QCOMPARE(v.dialogs->warnings.at(1).title, QString());
        QCOMPARE(v.dialogs->warnings.at(1).text, "NEIN " + path);
    }
}

// Names and codes are paired by position. There are 100 names, A twice and K0 to K97, but only 98
// codes: 4, 5 and 10 to 105.
void tst_ViewSettings::keyCodeListsAndNameMap()
{
    TestModules modules;
    QByteArray names = "usbStr=A, A";
    QByteArray codes = "usbCode=4, 5";
    for (int i = 0; i < 98; ++i) {
        names += ", K" + QByteArray::number(i);
        if (i < 96)
            codes += ", " + QByteArray::number(10 + i);
    }
    QVERIFY(modules.writeFile("setting/KeyCodeDef.bin", "[common]\n" + names + "\n" + codes + "\n"));
    ScriptedView v;
    QCOMPARE(v.view.loadUsbStr().size(), 100);
    QCOMPARE(v.view.loadUsbCode().size(), 98);
    QCOMPARE(v.view.loadUsbCode().at(0), QVariant(QStringLiteral("4"))); // texts, not numbers
    QVERIFY(syncFirmware(v.view));
    // The two As share one entry and K96 and K97 have no code, which leaves 1 + 96 = 97.
    QCOMPARE(v.view.keyNameMap().size(), 97);
    // For a repeated name the later code wins, 5 over 4.
    QCOMPARE(int(v.view.keyNameMap().value("A")), 5);
    QCOMPARE(int(v.view.keyNameMap().value("K95")), 105);
    QVERIFY(!v.view.keyNameMap().contains("K96"));
    QVERIFY(!v.view.keyNameMap().contains("K97"));

    QVERIFY(modules.removeFile("setting/KeyCodeDef.bin"));
    // The list is empty as soon as the file is gone, while the name map follows with the next
    // synchronisation.
    QVERIFY(v.view.loadUsbStr().isEmpty());
    QVERIFY(syncFirmware(v.view));
    QVERIFY(v.view.keyNameMap().isEmpty());
}

void tst_ViewSettings::languagesThroughView()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile(
        "i18n/lang_031000.ini", "[font]\nfamily=Arial\ntotal=3\n[strings]\n1=A\n2=B\n3=C\n"));
    QVERIFY(modules.writeFile("i18n/lang_025208.ini", "[font]\nfamily=Noto Sans CJK TC\n"));
    ScriptedView v;
    const QVariantMap map = v.view.chkLanguages();
    // The map goes from language name to code, and QMap keeps its keys sorted, hence this order.
    QCOMPARE(map.keys(), (QStringList { "CHINESE (Trad)", "ENGLISH" }));
    QCOMPARE(map.value("ENGLISH").toString(), QStringLiteral("031000"));
    // The font family comes first, followed by strings 1 to total. Without a total, as in the next
    // check, only the family is returned.
    QCOMPARE(v.view.getGlobalStrings("031000"), (QStringList { "Arial", "A", "B", "C" }));
    QCOMPARE(v.view.getGlobalStrings("025208"), (QStringList { "Noto Sans CJK TC" }));
    QCOMPARE(v.view.getGlobalStrings("000000"), QStringList { QString() }); // missing file
    // A code that is really a path gives the same result as an unknown language.
    QCOMPARE(v.view.getGlobalStrings("../../"), QStringList { QString() });
}

void tst_ViewSettings::getKeydefineFollowsCurrentProfile()
{
    TestModules modules;
    QVERIFY(modules.writeFile("setting/p1.bin", "[keydefine0]\n5=4, 0\n[keydefine1]\n5=9, 9\n"));
    QVERIFY(modules.writeFile("setting/p3.bin", "[keydefine0]\n5=7, 64\n"));
    ScriptedView v;
    QVERIFY(syncFirmware(v.view)); // layout 0
    // Layout 0 reads section keydefine0; the pair 9, 9 in keydefine1 must not appear.
    QCOMPARE(v.view.getKeydefine(5), (QVariantList { "4", "0" }));
    // The key number may also be given as text.
    QCOMPARE(v.view.getKeydefine(QStringLiteral("5")), (QVariantList { "4", "0" }));
    QVERIFY(v.view.getKeydefine(6).isEmpty());
    v.view.ui_21H_SetCurrentProfile(2);
    QCOMPARE(v.view.getKeydefine(5), (QVariantList { "7", "64" }));

    // The whole matrix in one call reads the same pairs, with an empty one where none is stored.
    const QVariantList all = v.view.getKeydefines(128);
    QCOMPARE(all.size(), 128);
    for (int i = 0; i < all.size(); ++i)
        QCOMPARE(all.at(i).toList(), v.view.getKeydefine(i));
    QCOMPARE(all.at(5).toList(), (QVariantList { "7", "64" }));
    // The number of keys is kept within bounds: a negative one gives an empty list and 100000 is
    // cut to 256.
    QVERIFY(v.view.getKeydefines(-1).isEmpty());
    QCOMPARE(v.view.getKeydefines(100000).size(), 256);
}

void tst_ViewSettings::profileSlotsWithoutProfileFile()
{
    TestModules modules;
    ScriptedView v; // maxProfile 5
    v.view.ui_21H_SetCurrentProfile(7);
    QVERIFY(v.view.getKeydefine(5).isEmpty());
    // Even without a file there is one entry for each key asked for, all of them empty, so callers
    // can still index by key.
    QCOMPARE(v.view.getKeydefines(3), (QVariantList { QVariantList(), QVariantList(), QVariantList() }));
    QVERIFY(v.view.ui_88H_GetLEDType().isEmpty());
    QVERIFY(v.view.ui_B0H_GetColor().isEmpty());
    QCOMPARE(v.view.ui_92H_GetUserPicture(0), QVariantList(512, 0));
    v.view.ui_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7);
    // The lists given here have their full length, so none of these calls is turned away for a
    // wrong length.
    v.view.ui_30H_SetColor(QVariantList(21, 8));
    v.view.ui_12H_SetUserPicture(0, 255, QVariantList(512, 1));
    v.view.ui_0C0DH_SetKeyMatrix(QVariantList(256, 1));
    QVERIFY(syncLighting(v.view));
    QVERIFY(!QFile::exists(modules.path("setting/p8.bin")));
    // An answer is ready, yet no dialog may be opened: loading and saving have to stop before they
    // ask for a file.
    v.dialogs->answers = { modules.path("setting/pD.bin") };
    v.view.loadProfile(7);
    v.view.resetProfile(7);
    v.view.saveProfile(7);
    QVERIFY(v.dialogs->requests.isEmpty());
    QVERIFY(!QFile::exists(modules.path("setting/p8.bin")));
}

void tst_ViewSettings::exportProfile_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("file");
    QTest::newRow("0 exports p1") << 0 << "p1.bin";
    QTest::newRow("2 exports p3") << 2 << "p3.bin";
}

void tst_ViewSettings::exportProfile()
{
    QFETCH(int, profile);
    QFETCH(QString, file);
    TestModules modules;
    for (int k = 1; k <= 3; ++k)
        QVERIFY(
            modules.writeFile(QStringLiteral("setting/p%1.bin").arg(k), profileWith(QByteArray::number(k))));
    // Much longer than the profile, so any remainder of the earlier content would show in the
    // comparison.
    QVERIFY(modules.writeFile("out.pf", QByteArray(20000, 'z'))); // replaced completely
    ScriptedView v;
    v.dialogs->answers = { modules.path("out.pf") };
    v.view.saveProfile(profile);
    QCOMPARE(modules.readFile("out.pf"), modules.readFile("setting/" + file));
    QCOMPARE(v.dialogs->requests.at(0).kind, QStringLiteral("save"));
    QCOMPARE(v.dialogs->requests.at(0).caption, QStringLiteral("Save File"));
    QCOMPARE(v.dialogs->requests.at(0).filter, QStringLiteral("Profile(*.pf)"));
    QCOMPARE(v.dialogs->requests.at(0).directory,
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // The suggested name counts from 1 and is padded to two digits: profile 0 gives P01.pf,
    // profile 2 gives P03.pf.
    QCOMPARE(v.dialogs->requests.at(0).suggestedName,
        QStringLiteral("P%1.pf").arg(profile + 1, 2, 10, QLatin1Char('0')));
}

void tst_ViewSettings::exportCancelledWritesNothing()
{
    TestModules modules;
    ScriptedView v;
    // No answer is queued, so the dialog is asked once and cancelled.
    v.view.saveProfile(0);
    QCOMPARE(v.dialogs->requests.size(), 1);
    QCOMPARE(QDir(modules.root()).entryList(QDir::Files), QStringList());
}

void tst_ViewSettings::failedExportKeepsExistingFile()
{
    TestModules modules;
    QVERIFY(modules.writeFile("out.pf", "earlier export"));
    ScriptedView v;
    // Removed after the view has been built, so the view still has an entry for the profile but
    // there is no file to copy.
    QVERIFY(modules.removeFile("setting/p1.bin"));
    v.dialogs->answers = { modules.path("out.pf") };
    v.view.saveProfile(0);
    QCOMPARE(modules.readFile("out.pf"), QByteArray("earlier export"));
}

void tst_ViewSettings::importReplacesOneEntry()
{
    TestModules modules;
    // Limits the view to three profiles, which leaves a neighbour on either side of the one
    // replaced.
    QVERIFY(modules.writeFile("setting/HWDef.bin", "[common]\nkbLayoutType=0\nmaxMacro=17\nmaxProfile=3\n"));
    // An import must be a whole profile: seven colours of three values.
    QVERIFY(modules.writeFile("import.pf", profileWith("200, 100, 50" + QByteArray(", 0").repeated(18))));
    ScriptedView v;
    const QList<QSettings *> before = v.view.profileSettings();
    QCOMPARE(before.size(), 3);
    // A guarded pointer, which turns null once the replaced object has been deleted.
    QPointer<QSettings> old(before.at(1));
    v.dialogs->answers = { modules.path("import.pf") };
    v.view.loadProfile(1);
    const QList<QSettings *> after = v.view.profileSettings();
    QCOMPARE(after.size(), 3);
    // The neighbours must be the very same objects, not just equal ones, so settings pending in
    // them are not lost.
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(after.at(2), before.at(2));
    QVERIFY(after.at(1) != before.at(1));
    QCOMPARE(QFileInfo(after.at(1)->fileName()).fileName(), QStringLiteral("p2.bin"));
    QCOMPARE(v.dialogs->requests.at(0).caption, QStringLiteral("Open File"));
    QCOMPARE(v.dialogs->requests.at(0).filter, QStringLiteral("Profile(*.pf)"));
    v.view.ui_21H_SetCurrentProfile(1);
    QCOMPARE(v.view.ui_B0H_GetColor().mid(0, 4), (QVariantList { "200", "100", "50", "0" }));
    // The import is a copy byte for byte, not a rewrite through QSettings.
    QCOMPARE(modules.readFile("setting/p2.bin"), modules.readFile("import.pf"));
    QTRY_VERIFY(old.isNull());
}

void tst_ViewSettings::importFromUnreadableFileKeepsProfile()
{
    TestModules modules;
    ScriptedView v;
    const QByteArray before = modules.readFile("setting/p2.bin");
    QSettings *entry = v.view.profileSettings().at(1);
    // This file does not exist, so the import fails after the dialog has been answered.
    v.dialogs->answers = { modules.path("gone.pf") };
    v.view.loadProfile(1);
    // The same settings object stays in place: a failed import must not replace it.
    QCOMPARE(v.view.profileSettings().at(1), entry);
    QCOMPARE(modules.readFile("setting/p2.bin"), before);
    v.view.ui_21H_SetCurrentProfile(1);
    QCOMPARE(v.view.ui_B0H_GetColor().size(), 21);
    QCOMPARE(v.view.getKeydefine(0), (QVariantList { "41", "0" })); // shipped Esc
}

void tst_ViewSettings::importCancelledChangesNothing()
{
    TestModules modules;
    ScriptedView v;
    const QList<QSettings *> before = v.view.profileSettings();
    v.view.loadProfile(0);
    // Compares pointers, so no entry may have been replaced, not even by an equal one.
    QCOMPARE(v.view.profileSettings(), before);
}

void tst_ViewSettings::resetThenGetKeydefine()
{
    TestModules modules;
    QVERIFY(modules.writeFile("setting/pD.bin", profileWith("3, 2, 1")));
    QVERIFY(modules.writeFile("setting/p3.bin", profileWith("9, 9, 9")));
    ScriptedView v;
    QVERIFY(syncFirmware(v.view));
    v.view.ui_21H_SetCurrentProfile(2);
    QCOMPARE(v.view.getKeydefine(5), (QVariantList { "9", "1" }));
    v.view.ui_30H_SetColor(QVariantList(21, 100)); // pending write of the old object
    v.view.resetProfile(2);
    // The factory values must be visible at once, before the event loop has had a chance to delete
    // the old object.
    QCOMPARE(v.view.getKeydefine(5), (QVariantList { "3", "1" }));
    QCOMPARE(v.view.ui_B0H_GetColor(), (QVariantList { "3", "2", "1" }));
    // Carries out the delayed deletion now. If the old object still wrote its colours of 100 on
    // the way out, the file would differ from pD.bin below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(modules.readFile("setting/p3.bin"), modules.readFile("setting/pD.bin"));
}

void tst_ViewSettings::resetWithoutFactoryKeepsProfile()
{
    TestModules modules;
    // Takes away the factory profile that a reset copies from, so the reset has nothing to use.
    QVERIFY(modules.removeFile("setting/pD.bin"));
    const QByteArray before = modules.readFile("setting/p1.bin");
    ScriptedView v;
    QSettings *entry = v.view.profileSettings().at(0);
    v.view.resetProfile(0);
    // The profile must survive as it was: the same object, the same bytes in the file and lighting
    // that can still be read.
    QCOMPARE(v.view.profileSettings().at(0), entry);
    QCOMPARE(modules.readFile("setting/p1.bin"), before);
    QCOMPARE(v.view.ui_88H_GetLEDType().size(), 7);
}

void tst_ViewSettings::loadDefaultProfile()
{
    TestModules modules;
    ScriptedView v;
    const QVariant colors = v.view.loadDefaultProfile("color/color");
    QCOMPARE(colors.toStringList().size(), 21);
    QCOMPARE(colors.toStringList().at(0), QStringLiteral("255"));
    // An unknown key gives an invalid value, and so does an absent factory file. The file is
    // removed after a successful call, so an earlier result must not be handed out again.
    QVERIFY(!v.view.loadDefaultProfile("color/nothing").isValid());
    QVERIFY(modules.removeFile("setting/pD.bin"));
    QVERIFY(!v.view.loadDefaultProfile("color/color").isValid());
}

void tst_ViewSettings::separateTreesReadShippedWriteUser()
{
    // Any path still taken relative to the current directory would find nothing to read here, and
    // anything written there is caught by the last two checks.
    TestModules elsewhere(false); // the current directory holds an empty tree
    QTemporaryDir dir;
    const QString shipped = dir.filePath("shipped");
    copyTree(shippedDataDir(), shipped);
    const QString user = dir.filePath("user");
    QVERIFY(QDir().mkpath(user + "/setting") && QDir().mkpath(user + "/macro"));
    const auto shippedFile = [&](const QString &relative) { return fileContent(shipped + "/" + relative); };
    const QByteArray factoryConfig = shippedFile("setting/apConfigD.bin");
    const QByteArray shippedProfile = shippedFile("setting/p1.bin");
    {
        // The shipped tree comes first, the user's second. The user's has only two empty
        // directories, so what the next checks read has to come from the shipped one.
        myQQuickView view(nullptr, DataPaths(shipped, user));
        QCOMPARE(view.getMaxProfile(), uchar(5)); // from the shipped hardware definition
        QVERIFY(view.loadHWDef().size() > 2);
        QVERIFY(!view.loadUsbStr().isEmpty());
        QVERIFY(!view.chkLanguages().isEmpty());
        QVERIFY(view.getIsSkinShow());
        QCOMPARE(view.loadDefaultProfile("color/color").toStringList().size(), 21);

        view.saveApConfig({ 1, 2 });
        view.ui_30H_SetColor(QVariantList(21, 8)); // no device link: the profile file only
        const QString macro = view.createMacroIni().toString();
        QVERIFY(QFileInfo::exists(user + "/macro/" + macro + ".bin"));
        // The settings may still hold their changes in memory; this puts them into the user's
        // files before those are checked.
        view.apConfig()->sync();
        view.profileSettings().at(0)->sync();
        QCOMPARE(
            QSettings(user + "/setting/apConfig.bin", QSettings::IniFormat).value("common/total").toInt(), 2);
        QCOMPARE(QSettings(user + "/setting/p1.bin", QSettings::IniFormat)
                     .value("color/color")
                     .toStringList()
                     .size(),
            21);

        view.resetApconfig();
        QCOMPARE(view.loadApConfig().size(), 32);
    }
    // Checked after the view is gone, so its last writes are included. The reset has put the
    // shipped factory file into the user's tree, and the shipped profile is unchanged although its
    // colours were edited through the view.
    QCOMPARE(fileContent(user + "/setting/apConfig.bin"), factoryConfig);
    QCOMPARE(shippedFile("setting/p1.bin"), shippedProfile);
    QVERIFY(QDir(elsewhere.path("setting")).isEmpty());
    QVERIFY(QDir(elsewhere.path("macro")).isEmpty());
}

void tst_ViewSettings::profileActionsSayWhatBecameOfThem_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("picked"); // content of the file picked in the dialog
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("detail"); // part of the detail; "@" stands for the picked file
    // A profile that has lighting but no colour list is still accepted as one, unlike the plain
    // text in a later row.
    const QByteArray lighting = "[color]\nledType=2, 63, 4, 0, 7, 224, 60\n";
    QTest::newRow("save") << "save" << QByteArray("old export") << false << "saved"
                          << "@";
    QTest::newRow("save on a full disk") << "save" << QByteArray("old export") << true << "failed"
                                         << "File too large";
    QTest::newRow("load") << "load" << lighting << false << "loaded"
                          << "@";
    QTest::newRow("load of a text file") << "load" << QByteArray("just some words\n") << false << "refused"
                                         << "not a profile";
    QTest::newRow("load on a full disk") << "load" << lighting << true << "failed"
                                         << "File too large";
    QTest::newRow("reset") << "reset" << QByteArray() << false << "reset"
                           << "";
    QTest::newRow("reset on a full disk") << "reset" << QByteArray() << true << "failed"
                                          << "File too large";
}

void tst_ViewSettings::profileActionsSayWhatBecameOfThem()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, picked);
    QFETCH(bool, fullDisk);
    QFETCH(QString, result);
    QFETCH(QString, detail);
    TestModules modules;
    QVERIFY(modules.writeFile("picked.pf", picked));
    ScriptedView v;
    v.dialogs->answers = { modules.path("picked.pf") };
    const QByteArray profileBefore = modules.readFile("setting/p2.bin");
    QSignalSpy results(&v.view, &myQQuickView::profileFileFinished);
    {
        // The object exists in every row and is released at once where the disk is not meant to be
        // full. The block ends its effect before results and files are looked at.
        FullDisk full;
        if (!fullDisk)
            full.release();
        if (action == "save")
            v.view.saveProfile(1);
        else if (action == "load")
            v.view.loadProfile(1);
        else
            v.view.resetProfile(1);
    }
    // Each action reports exactly once, whether it worked, was refused or failed, with the
    // profile, the action, the result and a detail.
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).at(0).toInt(), 1);
    QCOMPARE(results.at(0).at(1).toString(), action);
    QCOMPARE(results.at(0).at(2).toString(), result);
    const QString reported = results.at(0).at(3).toString();
    // The path is known only now that the temporary tree exists, so the rows use a placeholder for
    // it.
    detail.replace("@", modules.path("picked.pf"));
    QVERIFY2(reported.contains(detail), qPrintable(reported));
    // Whatever failed left both files as they were.
    const bool done = result == "saved" || result == "loaded" || result == "reset";
    // A save changes the picked file, the other two change p2.bin. For a save the comparison works
    // both ways: the old content must be gone after success and still there after a failure.
    if (action == "save")
        QCOMPARE(modules.readFile("picked.pf") == picked, !done);
    else if (!done)
        QCOMPARE(modules.readFile("setting/p2.bin"), profileBefore);
    else if (action == "load")
        QCOMPARE(modules.readFile("setting/p2.bin"), picked);
    // Six characters after the last dot is the pattern of temporary names that QSaveFile and
    // QTemporaryFile use; none may be left, whatever the result.
    QCOMPARE(
        QDir(modules.path("setting")).entryList({ "*.??????" }, QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(tst_ViewSettings)
#include "tst_viewsettings.moc"
