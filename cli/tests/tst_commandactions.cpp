// SPDX-License-Identifier: GPL-3.0-or-later
// Each command-line action against the virtual keyboard, checked in its state file and in the
// profile files on disk.
#include "commandactions.h"
#include "fileguard.h"
#include "fulldisk.h"
#include "hid_thread.h"
#include "myqquickview.h"
#include "programfiles.h"
#include "testmodules.h"
#include "viewsync.h"
#include "virtualkeyboard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <sys/stat.h>

namespace {
using Kind = CommandAction::Kind;

// The defaults fit the kinds that take no profile or file. profile is 1-based here, as on the
// command line: 3 means P03.
CommandAction action(Kind kind, int profile = 0, const QString &file = QString())
{
    CommandAction a;
    a.kind = kind;
    a.profile = profile;
    a.file = file;
    return a;
}

struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Runs one action as the program would, with the virtual keyboard's HID calls in place of the real
// ones and both output streams caught as text. DataPaths() is made anew for each run and leads to
// the tree of the TestModules object, so a test must create that first.
Run run(const CommandAction &a, VirtualKeyboard &keyboard)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = runCommandAction(a, keyboard.hidApi(), DataPaths(), out, err);
    return r;
}

// Every file under a directory with a digest of its content: "nothing written" is this unchanged.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> files;
    // Hidden files count too, so a temporary file left behind under a dot name shows up as a
    // difference. Folders themselves are not recorded.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(path, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

// What is at the path itself, links not followed.
QString fileKind(const QString &path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    return S_ISFIFO(st.st_mode) ? QStringLiteral("fifo")
        : S_ISREG(st.st_mode)   ? QStringLiteral("file")
                                : QStringLiteral("other");
}

// Narrows each number to one byte, so lists from a profile file can be compared with raw keyboard
// memory: 224 becomes 0xE0. Also used for colours and key assignments.
QByteArray ledBytes(const QList<int> &values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}
} // namespace

// Qt Test runs the slots in the order declared, and a test with a _data partner once per row of
// its table. Nothing is shared between tests or rows: each run of a test builds its own module
// tree and virtual keyboard.
class tst_CommandActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusReportsTheKeyboard();
    void setProfileSwitchesKeyboardAndNextStart();
    void exportThenImportIntoAnotherProfile();
    void importSendsOnlyThePartsTheFileHolds();
    void applyEffectStoresAndSends_data();
    void applyEffectStoresAndSends();
    void badValuesChangeNothing_data();
    void badValuesChangeNothing();
    void fullDiskFailsAndKeepsTheTarget_data();
    void fullDiskFailsAndKeepsTheTarget();
    void unfitConfigurationIsSetAside_data();
    void unfitConfigurationIsSetAside();
    void doneActionsSayWhatTheyDid_data();
    void doneActionsSayWhatTheyDid();
};

// Takes one keyboard through its states: answering, unplugged, then plugged in but refusing to
// open. The memory's profile is 0-based, so 3 has to appear as "4 of 5 (P04)" in the text and as 4
// in the JSON.
void tst_CommandActions::statusReportsTheKeyboard()
{
    TestModules modules;
    VirtualKeyboard keyboard;
    KeyboardMemory memory = keyboard.memory();
    memory.profile = 3;
    keyboard.setMemory(memory);

    const Run text = run(action(Kind::Status), keyboard);
    QCOMPARE(text.code, exitcode::done);
    QVERIFY2(text.out.contains(QLatin1String("Keyboard: Q5 Gaming Keyboard")), qPrintable(text.out));
    QVERIFY(text.out.contains(QLatin1String("Firmware: 01.05")));
    QVERIFY(text.out.contains(QLatin1String("Profile: 4 of 5 (P04)")));
    QVERIFY2(text.out.contains(QLatin1String("Layout: 104 keys (layout 0)")), qPrintable(text.out));

    CommandAction json = action(Kind::Status);
    json.json = true;
    const Run j = run(json, keyboard);
    QCOMPARE(j.code, exitcode::done);
    const QJsonObject o = QJsonDocument::fromJson(j.out.toUtf8()).object();
    QCOMPARE(o.value(QLatin1String("found")).toBool(), true);
    QCOMPARE(o.value(QLatin1String("product")).toString(), QStringLiteral("Q5 Gaming Keyboard"));
    QCOMPARE(o.value(QLatin1String("firmware")).toString(), QStringLiteral("01.05"));
    QCOMPARE(o.value(QLatin1String("profile")).toInt(), 4);
    QCOMPARE(o.value(QLatin1String("profiles")).toInt(), 5);

    keyboard.setPlugged(false);
    const Run none = run(json, keyboard);
    QCOMPARE(none.code, exitcode::failed);
    const QJsonObject n = QJsonDocument::fromJson(none.out.toUtf8()).object();
    QCOMPARE(n.value(QLatin1String("found")).toBool(), false);
    QCOMPARE(n.value(QLatin1String("reason")).toString(), QStringLiteral("no keyboard found"));

    keyboard.setPlugged(true);
    // Found but not usable: the keyboard is plugged in again but opening it for commands fails, so
    // the text must give another reason than for a missing keyboard.
    VirtualKeyboard::Faults faults;
    faults.failCommandOpen = true;
    keyboard.setFaults(faults);
    const Run closed = run(action(Kind::Status), keyboard);
    QCOMPARE(closed.code, exitcode::failed);
    QVERIFY2(closed.out.contains(QLatin1String("cannot be opened")), qPrintable(closed.out));
}

// Checks the switch from three sides: the keyboard's saved state, the profile file, and a window
// started afterwards. Profile 3 on the command line is index 2 in the keyboard, hence "02" in the
// state and 2 from the view.
void tst_CommandActions::setProfileSwitchesKeyboardAndNextStart()
{
    TestModules modules;
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("vk.ini"));
    {
        VirtualKeyboard keyboard(state);
        KeyboardMemory memory = keyboard.memory();
        // Given to the keyboard only, so finding it in p3.bin shows that the switch read it back.
        // 0x3F, 0xE0 and 0x3C are the 63, 224 and 60 expected there.
        memory.profiles[2].ledType = { 0x05, 0x3F, 0x04, 0x00, 0x07, 0xE0, 0x3C };
        keyboard.setMemory(memory);
        const Run r = run(action(Kind::SetProfile, 3), keyboard);
        QVERIFY2(r.code == exitcode::done, qPrintable(r.err));
        // The second keyboard below is built from this file, so the state has to be on disk before
        // this one goes out of scope.
        keyboard.saveState();
    }
    QCOMPARE(stateValue(state, QStringLiteral("fw/profile")), QByteArray("02"));
    // The profile file took the keyboard's lighting of that profile, as a profile button click does.
    QCOMPARE(profileList(modules.path(QStringLiteral("setting/p3.bin")), QStringLiteral("color/ledType")),
        QList<int>({ 5, 63, 4, 0, 7, 224, 60 }));

    // The window started next reads profile 3 from the keyboard.
    VirtualKeyboard keyboard(state);
    Hid_Thread hid(keyboard.hidApi());
    hid.replaceDevices({ VirtualKeyboard::description() });
    myQQuickView view(nullptr, DataPaths());
    view.setDeviceLink(&hid);
    QVERIFY(syncFirmware(view));
    QCOMPARE(view.ui_A1H_GetCurrentProfile().toInt(), 2);
    hid.shutdown();
}

// Moves P01 into P03 through a file and compares at each stage: export and import must keep the
// bytes, and the keyboard must hold the content in its own form.
void tst_CommandActions::exportThenImportIntoAnotherProfile()
{
    TestModules modules;
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("vk.ini"));
    const QString exported = dir.filePath(QStringLiteral("first.pf"));
    VirtualKeyboard keyboard(state);

    QCOMPARE(run(action(Kind::ExportProfile, 1, exported), keyboard).code, exitcode::done);
    const QByteArray p1 = fileContent(modules.path(QStringLiteral("setting/p1.bin")));
    QVERIFY(!p1.isEmpty());
    QCOMPARE(fileContent(exported), p1);

    // An import is sent only when its target is the keyboard's current profile, so the keyboard
    // goes to P03 first. Without this step the state comparisons below would find the old memory.
    QCOMPARE(run(action(Kind::SetProfile, 3), keyboard).code, exitcode::done);
    const Run imported = run(action(Kind::ImportProfile, 3, exported), keyboard);
    QVERIFY2(imported.code == exitcode::done, qPrintable(imported.err));
    QCOMPARE(fileContent(modules.path(QStringLiteral("setting/p3.bin"))), p1);

    // Profile 3 is the keyboard's current one, so its memory now holds the imported profile.
    keyboard.saveState();
    const QString p1File = modules.path(QStringLiteral("setting/p1.bin"));
    QCOMPARE(stateBlock(state, QStringLiteral("p2/ledType")),
        ledBytes(profileList(p1File, QStringLiteral("color/ledType"))));
    // The file holds colour values four times as large as the keyboard does, so they are divided
    // before comparing: 240 is 60 on the keyboard. The 21 values are seven colours of three parts.
    QList<int> colours = profileList(p1File, QStringLiteral("color/color"));
    for (int &c : colours)
        c /= 4;
    QCOMPARE(stateBlock(state, QStringLiteral("p2/sevenColor")).left(21), ledBytes(colours));
    QSettings profile(p1File, QSettings::IniFormat);
    QByteArray matrix;
    // The file has one entry per key, the keyboard one block, 256 bytes for 128 keys. Joining the
    // entries in key order must give that block.
    for (int i = 0; i < 128; ++i)
        matrix += ledBytes(profileList(p1File, QStringLiteral("keydefine0/%1").arg(i)));
    QCOMPARE(stateBlock(state, QStringLiteral("p2/keyMatrix")), matrix);
    const QList<int> picture = profileList(p1File, QStringLiteral("userPicture/0"));
    QCOMPARE(picture.size(), 512);
    const QByteArray planes = stateBlock(state, QStringLiteral("p2/picture0"));
    QCOMPARE(planes.size(), 512);
    // The file keeps four values together per key, the keyboard one plane of 128 bytes per value.
    // For key 17 the file's values start at 4 * 17 = 68: value 68 is byte 17, value 69 divided by
    // 4 is byte 145, value 71 divided by 4 is byte 401. The first value, the mode, is not scaled.
    // Keys 0 and 127 cover both ends of a plane.
    for (int key : { 0, 17, 127 }) {
        QCOMPARE(uchar(planes.at(key)), uchar(picture.at(4 * key)));
        QCOMPARE(uchar(planes.at(128 + key)), uchar(picture.at(4 * key + 1) / 4));
        QCOMPARE(uchar(planes.at(384 + key)), uchar(picture.at(4 * key + 3) / 4));
    }
    // The profile the keyboard was not on kept its memory.
    QCOMPARE(stateBlock(state, QStringLiteral("p0/keyMatrix")).size(), 256);
}

// Imports a file with a [color] group and nothing else. The target is the current profile, so the
// lighting must reach the keyboard, while the parts the file lacks must stay there as they were.
void tst_CommandActions::importSendsOnlyThePartsTheFileHolds()
{
    TestModules modules;
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("vk.ini"));
    const QString partial = dir.filePath(QStringLiteral("lighting-only.pf"));
    QFile file(partial);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QStringList colours;
    for (int i = 0; i < 21; ++i)
        colours << QString::number(i * 12);
    file.write("[color]\nledType=2, 5, 3, 0, 7, 0, 0\ncolor=" + colours.join(QStringLiteral(", ")).toLatin1()
        + "\n");
    file.close();

    VirtualKeyboard keyboard(state);
    KeyboardMemory memory = keyboard.memory();
    // A filler value that makes it noticeable if the pictures are overwritten or cleared.
    for (auto &picture : memory.profiles[0].pictures)
        picture.fill(0x2C);
    keyboard.setMemory(memory);
    const Run r = run(action(Kind::ImportProfile, 1, partial), keyboard);
    QVERIFY2(r.code == exitcode::done, qPrintable(r.err));

    // The lighting went out; the pictures the file does not hold were neither sent nor zeroed.
    const ProfileMemory p0 = keyboard.memory().profiles[0];
    QCOMPARE(ledBytes({ p0.ledType.begin(), p0.ledType.end() }), ledBytes({ 2, 5, 3, 0, 7, 0, 0 }));
    QCOMPARE(int(p0.sevenColor[20]), 20 * 12 / 4);
    for (const auto &picture : p0.pictures)
        QVERIFY(std::all_of(picture.begin(), picture.end(), [](uchar b) { return b == 0x2C; }));
}

// In these rows the choice's first number n is stored as 9 * n and the second as 8 - n. For
// "wave,3,7,,loop" 3 gives 27 (0x1B) and 7 gives 1; in "marquee-circle,,2,left" 2 gives 6 and left
// sets the fourth byte to 1. Fields left out keep the byte that p1.bin ships.
void tst_CommandActions::applyEffectStoresAndSends_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QByteArray>("led"); // expected on the keyboard and in the profile file

    // p1.bin ships ledType 2, 63, 4, 0, 7, 224, 60.
    QTest::newRow("all fields") << "wave,3,7,,loop" << QByteArray::fromHex("021B010007E03C");
    QTest::newRow("name only keeps the rest") << "Breathing" << QByteArray::fromHex("013F040007E03C");
    QTest::newRow("empty fields keep") << "marquee-circle,,2,left" << QByteArray::fromHex("0A3F060107E03C");
    QTest::newRow("rotation") << "rotation,7" << QByteArray::fromHex("0C3F040007E03C");
    // Picture 2 in the choice is picture index 1 in the files, which is why the test looks at
    // userPicture/1 and p0/picture1.
    QTest::newRow("user picture") << "user_define 2,0"
                                  << QByteArray::fromHex("34000400"
                                                         "07E03C");
}

// The same seven bytes must end up in the keyboard and in p1.bin; P01 is the profile a new virtual
// keyboard is on.
void tst_CommandActions::applyEffectStoresAndSends()
{
    QFETCH(QString, choice);
    QFETCH(QByteArray, led);
    TestModules modules;
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("vk.ini"));
    VirtualKeyboard keyboard(state);
    QString error;
    CommandAction a = action(Kind::ApplyEffect);
    a.effect = *EffectChoice::parse(choice, &error);

    const Run r = run(a, keyboard);
    QVERIFY2(r.code == exitcode::done, qPrintable(r.err));
    keyboard.saveState();
    QCOMPARE(stateBlock(state, QStringLiteral("p0/ledType")), led);
    QList<int> stored
        = profileList(modules.path(QStringLiteral("setting/p1.bin")), QStringLiteral("color/ledType"));
    QCOMPARE(ledBytes(stored), led);
    if (EffectChoice::isPicture(uchar(led.at(0)))) {
        // The picture the effect shows went with it: its mode plane is that of the stored picture.
        const QList<int> picture
            = profileList(modules.path(QStringLiteral("setting/p1.bin")), QStringLiteral("userPicture/1"));
        QByteArray modes;
        for (int key = 0; key < 128; ++key)
            modes.append(char(picture.value(4 * key)));
        QCOMPARE(stateBlock(state, QStringLiteral("p0/picture1")).left(128), modes);
    }
}

// Code 2 belongs to a profile number or file that is refused, code 1 to a keyboard that is missing
// or does not answer. With profiles 1 to 5, both 0 and 6 lie just outside the range.
void tst_CommandActions::badValuesChangeNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("file"); // relative to the test's temporary directory
    QTest::addColumn<QString>("keyboardState"); // "plugged", "unplugged", "refusing"
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    const int set = int(Kind::SetProfile), exp = int(Kind::ExportProfile), imp = int(Kind::ImportProfile),
              apply = int(Kind::ApplyEffect);
    QTest::newRow("profile 0") << set << 0 << ""
                               << "plugged" << 2 << "profile 0 does not exist";
    QTest::newRow("profile beyond maxProfile") << set << 6 << ""
                                               << "plugged" << 2 << "profiles 1 ... 5";
    QTest::newRow("export of profile 0") << exp << 0 << "out.pf"
                                         << "plugged" << 2 << "does not exist";
    QTest::newRow("import into profile 11") << imp << 11 << "in.pf"
                                            << "plugged" << 2 << "does not exist";
    QTest::newRow("import of a missing file") << imp << 2 << "missing.pf"
                                              << "plugged" << 2 << "does not exist";
    QTest::newRow("import of a directory") << imp << 2 << "folder"
                                           << "plugged" << 2 << "not a regular file";
    // Files that are no profile are refused whole, before anything is touched.
    QTest::newRow("import of a text file")
        << imp << 2 << "passwd-copy"
        << "plugged" << 2 << "neither a group nor a setting; nothing imported";
    QTest::newRow("import of an empty file") << imp << 2 << "empty.pf"
                                             << "plugged" << 2 << "it is empty";
    QTest::newRow("import of random bytes") << imp << 2 << "random.pf"
                                            << "plugged" << 2 << "not a text file";
    QTest::newRow("import of a cut profile") << imp << 2 << "cut.pf"
                                             << "plugged" << 2 << "not a whole profile";
    QTest::newRow("import of a macro") << imp << 2 << "macro.mc"
                                       << "plugged" << 2 << "holds no lighting";
    QTest::newRow("import of 600 KiB") << imp << 2 << "big.pf"
                                       << "plugged" << 2 << "larger than 512 KiB";
    QTest::newRow("export into a missing folder") << exp << 1 << "nowhere/out.pf"
                                                  << "plugged" << 2 << "folder";
    QTest::newRow("switch without keyboard") << set << 2 << ""
                                             << "unplugged" << 1 << "no keyboard found";
    QTest::newRow("effect without keyboard") << apply << 0 << ""
                                             << "unplugged" << 1 << "no keyboard found";
    QTest::newRow("switch refused") << set << 2 << ""
                                    << "refusing" << 1 << "does not answer";
}

// Each row's action must fail with the expected code and one line on stderr, and leave the module
// tree, the temporary folder and the keyboard as they were. The input files are made for every
// row, so rows differ only in what the action is given and in the keyboard's condition.
void tst_CommandActions::badValuesChangeNothing()
{
    QFETCH(int, kind);
    QFETCH(int, profile);
    QFETCH(QString, file);
    QFETCH(QString, keyboardState);
    TestModules modules;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile in(dir.filePath(QStringLiteral("in.pf")));
    QVERIFY(in.open(QIODevice::WriteOnly) && in.write("[color]\nledType=1, 2, 3, 4, 5, 6, 7\n") > 0);
    in.close();
    QByteArray random(4096, '\0');
    // A fixed sequence that looks random but is the same in each run: it starts 13, 151 and goes
    // through all 251 values from 0 to 250, zero bytes included.
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    const QByteArray factory = modules.readFile(QStringLiteral("setting/pD.bin"));
    // Each file fails for its own reason: no settings syntax, no content, binary data, half a
    // profile, a macro's group, and a size above 512 KiB from 600 KiB of added line ends.
    const QList<std::pair<QString, QByteArray>> foreign { { "passwd-copy",
                                                              "root:x:0:0:root:/root:/bin/bash\n" },
        { "empty.pf", "" }, { "random.pf", random }, { "cut.pf", factory.left(factory.size() / 2) },
        { "macro.mc", "[config]\ndid=-1\nindex=0\nrepeat=1\ntotal=0\n" },
        { "big.pf", factory + QByteArray(600 * 1024, '\n') } };
    for (const auto &[name, content] : foreign) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), content.size());
    }
    const QString state = dir.filePath(QStringLiteral("vk.ini"));
    VirtualKeyboard keyboard(state);
    // Saved once before the snapshots, so that the save at the end rewrites an existing file and a
    // difference comes from the action.
    keyboard.saveState();
    if (keyboardState == QLatin1String("unplugged"))
        keyboard.setPlugged(false);
    const QMap<QString, QByteArray> before = snapshot(modules.root());
    const QMap<QString, QByteArray> stateBefore = snapshot(dir.path());
    if (keyboardState == QLatin1String("refusing")) {
        VirtualKeyboard::Faults faults;
        faults.failChunkWrite = -1;
        faults.failSendFeature = true; // every command after the device check is refused
        keyboard.setFaults(faults);
    }

    // An empty name stays empty, since filePath() would turn it into the folder itself.
    CommandAction a = action(Kind(kind), profile, file.isEmpty() ? QString() : dir.filePath(file));
    QString error;
    a.effect = *EffectChoice::parse(QStringLiteral("static"), &error);
    const Run r = run(a, keyboard);
    QTEST(r.code, "code");
    QFETCH(QString, message);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // One line, and it says who speaks.
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(r.err.startsWith(QLatin1String("q5config: ")), qPrintable(r.err));
    // Writes the keyboard's present memory out, so a change the action made there would alter the
    // digest of vk.ini.
    keyboard.saveState();
    QCOMPARE(snapshot(modules.root()), before);
    QCOMPARE(snapshot(dir.path()), stateBefore);
}

void tst_CommandActions::fullDiskFailsAndKeepsTheTarget_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("import") << int(Kind::ImportProfile);
    QTest::newRow("export over an old file") << int(Kind::ExportProfile);
}

// The import has to write profile 2's file in the module tree, the export an older pic.pf outside
// it. When the disk runs out, the old content has to survive and no partial file may stay beside
// it.
void tst_CommandActions::fullDiskFailsAndKeepsTheTarget()
{
    QFETCH(int, kind);
    TestModules modules;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pic.pf"));
    // An exported profile as the import source, or an old export to be replaced.
    {
        VirtualKeyboard keyboard(dir.filePath(QStringLiteral("vk.ini")));
        QCOMPARE(run(action(Kind::ExportProfile, 1, file), keyboard).code, exitcode::done);
    }
    if (Kind(kind) == Kind::ExportProfile) {
        // Replaces the fresh export with short, different content, so an overwritten or emptied
        // target is noticed.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("[color]\nledType=1, 2, 3, 4, 5, 6, 7\n") > 0);
    }
    VirtualKeyboard keyboard(dir.filePath(QStringLiteral("vk.ini")));
    const QMap<QString, QByteArray> tree = snapshot(modules.root());
    const QMap<QString, QByteArray> outside = snapshot(dir.path());
    Run r;
    {
        // The full disk lasts for the action alone, so the snapshots and checks around it work as
        // usual.
        FullDisk full;
        QVERIFY(full.isValid());
        r = run(action(Kind(kind), 2, file), keyboard);
    }
    QCOMPARE(r.code, exitcode::failed);
    // This is the system's text for EFBIG, the error of a write past a size limit; it must get
    // through to the user.
    QVERIFY2(r.err.contains(QStringLiteral("File too large")), qPrintable(r.err));
    QCOMPARE(snapshot(modules.root()), tree);
    QCOMPARE(snapshot(dir.path()), outside);
}

void tst_CommandActions::unfitConfigurationIsSetAside_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("oversized") << "huge";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link out of its folder") << "outside";
}

// As at the window's start: the action runs on an empty configuration, the unfit file is kept
// aside as it was, and nothing it points to is read or touched.
void tst_CommandActions::unfitConfigurationIsSetAside()
{
    QFETCH(QString, damage);
    TestModules modules;
    const QString config = modules.path(QStringLiteral("setting/apConfig.bin"));
    const QString outside = modules.path(QStringLiteral("../elsewhere.bin"));
    // mkfifo() and link() fail on a path that exists, so the file already there has to go first.
    QVERIFY(modules.removeFile(QStringLiteral("setting/apConfig.bin")));
    if (damage == "huge") {
        // As many filler bytes as the limit allows plus the two lines before them, so the file is
        // over the limit by just those lines.
        QVERIFY(modules.writeFile(QStringLiteral("setting/apConfig.bin"),
            "[common]\nproduct_name=Q5\n" + QByteArray(FileGuard::settingsFileBytes, '#')));
    } else if (damage == "fifo") {
        // Opening a FIFO for reading blocks while it has no writer, so this row would hang if the
        // file were opened that way before its kind is checked.
        QCOMPARE(::mkfifo(QFile::encodeName(config).constData(), 0600), 0);
    } else {
        QVERIFY(modules.writeFile(QStringLiteral("../elsewhere.bin"), "[common]\nproduct_name=Q5\n"));
        QVERIFY(QFile::link(outside, config));
    }
    VirtualKeyboard keyboard;

    const Run r = run(action(Kind::Status), keyboard);
    QVERIFY2(r.code == exitcode::done, qPrintable(r.err));
    QVERIFY2(r.out.contains(QLatin1String("Firmware: 01.05")), qPrintable(r.out));
    // The set-aside file is the very one that was there: same kind, same bytes.
    const QString aside = config + QStringLiteral(".refused");
    QCOMPARE(fileKind(aside), damage == "huge" ? "file" : damage == "fifo" ? "fifo" : "link");
    if (damage == "huge")
        QVERIFY(QFileInfo(aside).size() > FileGuard::settingsFileBytes);
    if (damage == "outside")
        QCOMPARE(
            modules.readFile(QStringLiteral("../elsewhere.bin")), QByteArray("[common]\nproduct_name=Q5\n"));
    // The action may leave the name free or write a new regular file there, but a FIFO or link
    // must be gone from it.
    QVERIFY(fileKind(config) == "missing" || fileKind(config) == "file");
}

void tst_CommandActions::doneActionsSayWhatTheyDid_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<QString>("line"); // @ is the file; empty: nothing on stdout
    QTest::newRow("set profile") << int(Kind::SetProfile) << 3 << true
                                 << "q5config: profile 3 is now the keyboard's profile\n";
    QTest::newRow("export") << int(Kind::ExportProfile) << 2 << true << "q5config: P02 exported to @\n";
    QTest::newRow("import, not the current profile")
        << int(Kind::ImportProfile) << 2 << true << "q5config: @ imported into P02\n";
    QTest::newRow("import, the current profile") << int(
        Kind::ImportProfile) << 1 << true << "q5config: @ imported into P01 and sent to the keyboard\n";
    QTest::newRow("effect") << int(Kind::ApplyEffect) << 0 << true
                            << "q5config: effect wave applied to P01\n";
    // Failed, or done only in part (the reason goes to stderr): no success line.
    QTest::newRow("set profile, no keyboard") << int(Kind::SetProfile) << 3 << false << "";
    // The import into the profile file works without a keyboard, so this row ends with the code
    // for done; still, stderr is not empty and no success line is printed.
    QTest::newRow("import, no keyboard") << int(Kind::ImportProfile) << 1 << false << "";
}

void tst_CommandActions::doneActionsSayWhatTheyDid()
{
    QFETCH(int, kind);
    QFETCH(int, profile);
    QFETCH(bool, plugged);
    QFETCH(QString, line);
    TestModules modules;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.pf"));
    if (Kind(kind) == Kind::ImportProfile)
        QVERIFY(QFile::copy(modules.path(QStringLiteral("setting/p1.bin")), file));
    VirtualKeyboard keyboard;
    keyboard.setPlugged(plugged);
    CommandAction a = action(Kind(kind), profile, file);
    if (Kind(kind) == Kind::ApplyEffect) {
        QString error;
        a.effect = *EffectChoice::parse(QStringLiteral("wave"), &error);
    }
    // Each action runs twice on the same keyboard and files, so it must also work when repeated:
    // switching to the profile already set, exporting over the file just written. quiet silences
    // stdout only; the exit code and whether stderr speaks stay the same.
    for (bool quiet : { false, true }) {
        a.quiet = quiet;
        const Run r = run(a, keyboard);
        QCOMPARE(r.code == exitcode::done, plugged || Kind(kind) == Kind::ImportProfile);
        QCOMPARE(r.out, quiet ? QString() : QString(line).replace(QLatin1Char('@'), file));
        QCOMPARE(r.err.isEmpty(), plugged);
    }
}

QTEST_MAIN(tst_CommandActions)
#include "tst_commandactions.moc"
