// SPDX-License-Identifier: GPL-3.0-or-later
// The view's device command bridge against the virtual keyboard.
#include "hid_thread.h"
#include "myqquickview.h"
#include "testmodules.h"
#include "viewsync.h"
#include "virtualkeyboard.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {
// A view on the current modules/ tree linked to a virtual keyboard (listener stopped).
struct Bench {
    // The body runs after all three members exist. The listener is stopped once the device list is
    // set; tests that plug the keyboard back in or switch the device repeat that call.
    Bench()
        : hid(keyboard.hidApi())
    {
        hid.replaceDevices({ VirtualKeyboard::description() });
        hid.stopListener();
        hid.setIdleWaitPasses(20);
        view.setDeviceLink(&hid);
    }
    // Runs before the members are destroyed, so the link shuts down while the view and the virtual
    // keyboard still exist.
    ~Bench() { hid.shutdown(); }

    // Returns a copy, so a result taken before a command can be compared with one taken after it.
    // Profiles count from 0.
    ProfileMemory profileMemory(int profile) const { return keyboard.memory().profiles[size_t(profile)]; }
    // Entry 0 is p1.bin, entry 1 is p2.bin and so on. The index must be below the number of
    // profiles, because at() does not accept one past the end.
    QSettings &profileFile(int profile) const { return *view.profileSettings().at(profile); }

    // The order of these members matters: hid is built from keyboard.hidApi(), so the keyboard has
    // to come first. Destruction goes the other way round: view, hid, keyboard.
    VirtualKeyboard keyboard;
    Hid_Thread hid;
    myQQuickView view;
};

// Counts up or down from start: sequence(256, 255, -1) gives 255, 254 and so on to 0.
QVariantList sequence(int count, int start, int step = 1)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list << start + i * step;
    return list;
}

// Builds the 21 values of a full colour list, seven colours of three. Only the first colour is
// chosen by the caller; the other eighteen values are 40, which the keyboard receives as 10.
QVariantList colorList(int r, int g, int b)
{
    QVariantList list { r, g, b };
    for (int i = 3; i < 21; ++i)
        list << 40;
    return list;
}

// Lists read from an ini file come back as texts, while a list just set may still hold numbers.
// Converting both to numbers lets one comparison serve either case.
QVariantList ints(const QVariantList &texts)
{
    QVariantList out;
    for (const QVariant &v : texts)
        out << v.toInt();
    return out;
}
} // namespace

// A test creates TestModules before its view, because the view works on the files of the current
// modules/ tree. It also means that the view is gone before the temporary tree is.
class tst_ViewDevice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void setColorSendsDeviceScaleAndStoresList();
    void shortListsAreRefused_data();
    void shortListsAreRefused();
    void syncLedStoresWhatTheKeyboardAnswers();
    void syncLedKeepsStoredLightingWithoutAnswer();
    void userPictureStoreOnlyOrSend_data();
    void userPictureStoreOnlyOrSend();
    void userPictureOfWrongLengthReadsZeros();
    void keyMatrixStoredAndSent();
    void keyMatrixReadFromKeyboard();
    void ledTypeStoredAndSent();
    void setCurrentProfileCutsToByte();
    void firmwareVersionText_data();
    void firmwareVersionText();
    void reportRateOnlyForDeviceOne();
    void syncFWFollowsKeyboard();
    void syncFWWithoutAnswerKeepsProfile_data();
    void syncFWWithoutAnswerKeepsProfile();
    void keyboardOnAnotherProfile_data();
    void keyboardOnAnotherProfile();
    void deviceStateFollowsTheLink();
    void keyboardModeKeepsOtherOptions();
    void optionsAndSensitivity();
    void recoveryData();
    void slotsWithoutDeviceLink();
    void deviceSlotsWithoutProfileFile();
};

// The keyboard gets a quarter of each value, rounded down, while the profile keeps the full scale:
// 255 is sent as 63, 128 as 32, 3 as 0 and the filler 40 as 10.
void tst_ViewDevice::setColorSendsDeviceScaleAndStoresList()
{
    TestModules modules;
    Bench b;
    b.view.ui_30H_SetColor(colorList(255, 128, 3));
    // The keyboard's memory is looked at only after the link has finished its pending transfers.
    b.hid.waitForWriteTransfer();
    const ProfileMemory p = b.profileMemory(0);
    QCOMPARE(int(p.sevenColor[0]), 63);
    QCOMPARE(int(p.sevenColor[1]), 32);
    QCOMPARE(int(p.sevenColor[2]), 0);
    QCOMPARE(int(p.sevenColor[20]), 10);
    // A colour list fills 21 bytes; the rest of the 64-byte block has to be zero.
    for (size_t k = 21; k < 64; ++k)
        QCOMPARE(int(p.sevenColor[k]), 0);
    QCOMPARE(ints(b.view.ui_B0H_GetColor()), colorList(255, 128, 3));
    b.profileFile(0).sync();
    QCOMPARE(QSettings(modules.path("setting/p1.bin"), QSettings::IniFormat)
                 .value("color/color")
                 .toStringList()
                 .mid(0, 3),
        (QStringList { "255", "128", "3" }));
}

// Each list is exactly one value short, the closest miss a length check has to catch.
void tst_ViewDevice::shortListsAreRefused_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("length");
    QTest::newRow("colours 20 of 21") << "color" << 20;
    QTest::newRow("key matrix 255 of 256") << "matrix" << 255;
    QTest::newRow("picture 511 of 512, sending") << "picture" << 511;
}

// Takes a picture of the keyboard and of the three stored lists, makes one call with a short list,
// and expects all four to be unchanged.
void tst_ViewDevice::shortListsAreRefused()
{
    QFETCH(QString, slot);
    QFETCH(int, length);
    TestModules modules;
    Bench b;
    QVERIFY(syncFirmware(b.view));
    const KeyboardMemory before = b.keyboard.memory();
    const QVariantList colors = b.view.ui_B0H_GetColor();
    const QVariantList key0 = b.view.getKeydefine(0);
    const QVariantList picture = b.view.ui_92H_GetUserPicture(1);
    const QVariantList list = sequence(length, 9);
    // This has to be set up before the call that warns. It does more than silence the message: Qt
    // Test fails the test if the expected warning never comes.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("%1 values given.*nothing stored or sent").arg(length)));
    // The picture is given with option 0, the sending form. With option 255 a list of the wrong
    // length is stored as given, as userPictureOfWrongLengthReadsZeros shows.
    if (slot == "color")
        b.view.ui_30H_SetColor(list);
    else if (slot == "matrix")
        b.view.ui_0C0DH_SetKeyMatrix(list);
    else
        b.view.ui_12H_SetUserPicture(1, 0, list);
    // Gives a command sent by mistake the time to arrive; without the wait the comparison below
    // could pass too early.
    b.hid.waitForWriteTransfer();
    QVERIFY(b.keyboard.memory() == before);
    QCOMPARE(b.view.ui_B0H_GetColor(), colors);
    QCOMPARE(b.view.getKeydefine(0), key0);
    QCOMPARE(b.view.ui_92H_GetUserPicture(1), picture);
}

// The reverse of setColorSendsDeviceScaleAndStoresList: colours are multiplied by 4 on the way
// back, while the seven lighting values are stored unchanged.
void tst_ViewDevice::syncLedStoresWhatTheKeyboardAnswers()
{
    TestModules modules;
    Bench b;
    KeyboardMemory m = b.keyboard.memory();
    m.profiles[0].ledType = { 3, 36, 5, 1, 2, 0xA2, 0x65 };
    m.profiles[0].sevenColor[0] = 63;
    m.profiles[0].sevenColor[1] = 32;
    m.profiles[0].sevenColor[2] = 0;
    b.keyboard.setMemory(m);
    QVERIFY(syncLighting(b.view));
    QCOMPARE(b.view.ui_88H_GetLEDType(), (QVariantList { 3, 36, 5, 1, 2, 0xA2, 0x65 }));
    const QVariantList colors = b.view.ui_B0H_GetColor();
    QCOMPARE(colors.size(), 21);
    // 63 becomes 252 and 32 becomes 128. A 255 that was sent as 63 therefore comes back as 252,
    // not as 255.
    QCOMPARE(colors.mid(0, 3), (QVariantList { 252, 128, 0 }));
}

void tst_ViewDevice::syncLedKeepsStoredLightingWithoutAnswer()
{
    TestModules modules;
    Bench b;
    const QVariantList led = b.view.ui_88H_GetLEDType();
    const QVariantList colors = b.view.ui_B0H_GetColor();
    // Makes sure there is something to keep; two empty lists would also compare equal below.
    QCOMPARE(led.size(), 7);
    VirtualKeyboard::Faults faults;
    faults.failGetFeature = true;
    b.keyboard.setFaults(faults);
    // The synchronisation is expected to finish even though every read from the keyboard fails.
    QVERIFY(syncLighting(b.view));
    QCOMPARE(b.view.ui_88H_GetLEDType(), led);
    QCOMPARE(b.view.ui_B0H_GetColor(), colors);
}

// Option 255 is the one that keeps the picture off the keyboard. The row with 7 shows that sending
// is not tied to option 0.
void tst_ViewDevice::userPictureStoreOnlyOrSend_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("sent");
    QTest::newRow("255 stores only") << 255 << false;
    QTest::newRow("0 sends four planes") << 0 << true;
    QTest::newRow("any other option sends") << 7 << true;
}

void tst_ViewDevice::userPictureStoreOnlyOrSend()
{
    QFETCH(int, option);
    QFETCH(bool, sent);
    TestModules modules;
    Bench b;
    // A picture is 128 groups of four values, 512 in all. The groups are chosen to show the
    // conversion: a first value above 255, the largest colour value, one that varies with the
    // group, and 3, which rounds down to 0.
    QVariantList picture;
    for (int i = 0; i < 128; ++i)
        picture << (256 + i) << 255 << (4 * (i % 64)) << 3;
    const ProfileMemory before = b.profileMemory(0);
    b.view.ui_12H_SetUserPicture(2, uchar(option), picture);
    b.hid.waitForWriteTransfer();
    QCOMPARE(b.view.ui_92H_GetUserPicture(2), picture);
    const ProfileMemory after = b.profileMemory(0);
    // Picture 1 must stay as it was, whether or not picture 2 is sent.
    QVERIFY(after.pictures[1] == before.pictures[1]);
    if (!sent) {
        QVERIFY(after.pictures[2] == before.pictures[2]);
        return;
    }
    // The keyboard holds the picture as four planes of 128 bytes, one for each place in a group.
    // The first value is cut to 8 bits and the other three are divided by 4. Group 70 is 326, 255,
    // 24, 3 and arrives as 70 at byte 70, 63 at 198, 6 at 326 and 0 at 454.
    for (int i = 0; i < 128; ++i) {
        QCOMPARE(int(after.pictures[2][size_t(i)]), i);
        QCOMPARE(int(after.pictures[2][size_t(128 + i)]), 63);
        QCOMPARE(int(after.pictures[2][size_t(256 + i)]), i % 64);
        QCOMPARE(int(after.pictures[2][size_t(384 + i)]), 0);
    }
}

void tst_ViewDevice::userPictureOfWrongLengthReadsZeros()
{
    TestModules modules;
    Bench b;
    b.view.ui_12H_SetUserPicture(3, 255, sequence(384, 1)); // stored as given
    // A stored list that does not have 512 values is not padded or cut when read: the whole
    // picture reads as zeros, while the 384 values stay in the file.
    QCOMPARE(b.view.ui_92H_GetUserPicture(3), QVariantList(512, 0));
    QCOMPARE(b.profileFile(0).value("userPicture/3").toList().size(), 384);
}

void tst_ViewDevice::keyMatrixStoredAndSent()
{
    TestModules modules;
    Bench b;
    // After this the view uses layout 0, so the matrix below goes to section keydefine0 and the
    // entry planted in keydefine1 belongs to another layout.
    QVERIFY(syncFirmware(b.view));
    b.profileFile(0).setValue("keydefine1/5", QVariantList { 1, 1 });
    QVariantList matrix = sequence(256, 0);
    matrix[10] = 0x104; // cut to 8 bits when sent, stored as given
    b.view.ui_0C0DH_SetKeyMatrix(matrix);
    b.hid.waitForWriteTransfer();
    const ProfileMemory p = b.profileMemory(0);
    for (int k = 0; k < 256; ++k)
        QCOMPARE(int(p.keyMatrix[size_t(k)]), k == 10 ? 4 : k);
    // Key k takes values 2k and 2k + 1 of the matrix. Key 5 has values 10 and 11, so it shows the
    // uncut 0x104; key 127 has the last two, 254 and 255.
    QCOMPARE(ints(b.view.getKeydefine(5)), (QVariantList { 0x104, 11 }));
    QCOMPARE(ints(b.view.getKeydefine(127)), (QVariantList { 254, 255 }));
    QCOMPARE(b.profileFile(0).value("keydefine1/5").toList(), (QVariantList { 1, 1 })); // other section kept
}

void tst_ViewDevice::keyMatrixReadFromKeyboard()
{
    TestModules modules;
    Bench b;
    KeyboardMemory m = b.keyboard.memory();
    // A falling pattern, 255 down to 0, cannot be mistaken for the zeros given while the matrix is
    // unknown.
    for (int k = 0; k < 256; ++k)
        m.profiles[0].keyMatrix[size_t(k)] = uchar(255 - k);
    b.keyboard.setMemory(m);
    // Not known yet: zeros, and the link asks the keyboard without the caller waiting.
    QCOMPARE(b.view.ui_8C8DH_GetKeyMatrix(), QVariantList(256, 0));
    // The wait covers the reads that the call above asked for, so the next call finds the matrix
    // known.
    b.hid.waitForWriteTransfer();
    QCOMPARE(b.view.ui_8C8DH_GetKeyMatrix(), sequence(256, 255, -1));

    // A read that fails forgets what was known.
    VirtualKeyboard::Faults faults;
    faults.failGetFeature = true;
    b.keyboard.setFaults(faults);
    // The matrix is read in two parts, and both are asked for again here.
    b.hid.requestRead(q5protocol::GetKeyMatrix1);
    b.hid.requestRead(q5protocol::GetKeyMatrix2);
    b.hid.waitForWriteTransfer();
    QCOMPARE(b.view.ui_8C8DH_GetKeyMatrix(), QVariantList(256, 0));
}

// Unlike colours, the seven lighting values are sent without scaling: 200 arrives as 0xc8.
void tst_ViewDevice::ledTypeStoredAndSent()
{
    TestModules modules;
    Bench b;
    b.view.ui_08H_SetLEDType(1, 2, 3, 4, 5, 6, 200);
    b.hid.waitForWriteTransfer();
    const ProfileMemory p = b.profileMemory(0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(p.ledType.data()), 7),
        QByteArray("\x01\x02\x03\x04\x05\x06\xc8"));
    QCOMPARE(b.view.ui_88H_GetLEDType(), (QVariantList { 1, 2, 3, 4, 5, 6, 200 }));
    // The raw file is read next, so the value still held in the settings object has to be written
    // out first.
    b.profileFile(0).sync();
    QVERIFY(modules.readFile("setting/p1.bin").contains("ledType=1, 2, 3, 4, 5, 6, 200"));
}

void tst_ViewDevice::setCurrentProfileCutsToByte()
{
    TestModules modules;
    Bench b;
    // 257 does not fit in a byte and becomes 257 - 256 = 1, both for the view and on the keyboard.
    b.view.ui_21H_SetCurrentProfile(257);
    b.hid.waitForWriteTransfer();
    QCOMPARE(b.view.ui_A1H_GetCurrentProfile().toInt(), 1);
    QCOMPARE(int(b.keyboard.memory().profile), 1);
    b.view.ui_30H_SetColor(colorList(8, 8, 8)); // goes to p2.bin
    QCOMPARE(b.profileFile(1).value("color/color").toList().at(0).toInt(), 8);
    // The colours must land in the profile that was switched to, and not in the one shown before.
    QVERIFY(b.profileFile(0).value("color/color").toList().at(0).toInt() != 8);
}

// The version is written as its high and low byte, two hexadecimal digits each: 0x1A2B gives
// 1A.2B. A version of 0 reads the same as no answer.
void tst_ViewDevice::firmwareVersionText_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x00A0") << 0x00A0 << false << "00.A0";
    QTest::newRow("0x1A2B") << 0x1A2B << false << "1A.2B";
    QTest::newRow("0") << 0 << false << "unknown";
    // The keyboard does hold a valid version here, which would read 01.05, so the expected text
    // can only come from the failed read.
    QTest::newRow("no answer") << 0x0105 << true << "unknown";
}

void tst_ViewDevice::firmwareVersionText()
{
    QFETCH(int, version);
    QFETCH(bool, fails);
    QFETCH(QString, text);
    TestModules modules;
    Bench b;
    KeyboardMemory m = b.keyboard.memory();
    m.version = ushort(version);
    b.keyboard.setMemory(m);
    VirtualKeyboard::Faults faults;
    faults.failGetFeature = fails;
    b.keyboard.setFaults(faults);
    QVERIFY(syncFirmware(b.view));
    QCOMPARE(b.view.ui_80H_GetFWVersion(), text);
}

void tst_ViewDevice::reportRateOnlyForDeviceOne()
{
    TestModules modules;
    Bench b;
    QCOMPARE(b.hid.currentDeviceIndex(), 0u);
    b.view.ui_01H_SetReportRate(4);
    // With device 0 the call leaves no trace in the profile file.
    QVERIFY(!b.profileFile(0).contains("sensor/reportRate_Q6"));
    b.hid.swichCurDevice(1);
    b.hid.stopListener();
    b.view.ui_01H_SetReportRate(4);
    QCOMPARE(b.profileFile(0).value("sensor/reportRate_Q6").toInt(), 4);
    // The getter gives 0 although 4 has just been stored: it does not read the value back from the
    // profile file.
    QCOMPARE(b.view.ui_81H_GetReportRate().toInt(), 0);
}

void tst_ViewDevice::syncFWFollowsKeyboard()
{
    TestModules modules;
    // Written before the view is built, so that the view starts with layout 2 and the change to
    // layout 0 by the synchronisation can be seen.
    QVERIFY(modules.writeFile("setting/HWDef.bin", "[common]\nkbLayoutType=2\nmaxMacro=17\nmaxProfile=5\n"));
    Bench b;
    KeyboardMemory m = b.keyboard.memory();
    m.profile = 3;
    b.keyboard.setMemory(m);
    QCOMPARE(b.view.ui_80H_GetHWMode().toInt(), 2);
    // The name map is filled by the synchronisation, not when the view is created.
    QVERIFY(b.view.keyNameMap().isEmpty());
    QVERIFY(syncFirmware(b.view));
    QCOMPARE(b.view.ui_80H_GetHWMode().toInt(), 0);
    QCOMPARE(b.view.ui_A1H_GetCurrentProfile().toInt(), 3);
    QCOMPARE(int(b.view.keyNameMap().value("A")), 4);
    QCOMPARE(int(b.view.keyNameMap().value("MS-B5")), 244);
    // Equal sizes mean that each shipped key name is unique and has a code; a repeated name or one
    // without a code would make the map smaller.
    QCOMPARE(b.view.keyNameMap().size(), b.view.loadUsbStr().size());
}

// Covers both ways of getting no answer: a keyboard that is there but whose reads fail, and one
// that is gone.
void tst_ViewDevice::syncFWWithoutAnswerKeepsProfile_data()
{
    QTest::addColumn<bool>("unplug");
    QTest::newRow("failed transfer") << false;
    QTest::newRow("keyboard unplugged") << true;
}

// The profile on screen stays the one edits are stored in, whatever the keyboard cannot answer.
void tst_ViewDevice::syncFWWithoutAnswerKeepsProfile()
{
    QFETCH(bool, unplug);
    TestModules modules;
    Bench b;
    // A profile other than 0, so that falling back to the first one would be noticed.
    b.view.ui_21H_SetCurrentProfile(2);
    b.hid.waitForWriteTransfer();
    if (unplug) {
        b.keyboard.setPlugged(false);
        // The device list is set again so that the link looks for the keyboard anew and finds it
        // gone.
        b.hid.replaceDevices({ VirtualKeyboard::description() });
        b.hid.stopListener();
    } else {
        VirtualKeyboard::Faults faults;
        faults.failGetFeature = true;
        b.keyboard.setFaults(faults);
    }
    QVERIFY(syncFirmware(b.view));
    QCOMPARE(b.view.ui_A1H_GetCurrentProfile().toInt(), 2);
    // An edit made after the failed synchronisation has to reach p3.bin, the profile still shown,
    // and must not end up in p1.bin.
    b.view.ui_08H_SetLEDType(5, 63, 4, 0, 7, 0, 0);
    b.profileFile(0).sync();
    b.profileFile(2).sync();
    QCOMPARE(ints(b.profileFile(2).value("color/ledType").toList()), QVariantList({ 5, 63, 4, 0, 7, 0, 0 }));
    QVERIFY(!b.profileFile(0).value("color/ledType").toList().startsWith(5));
}

// Decides who wins when the two differ: the keyboard, unless the user picked a profile while it
// was away.
void tst_ViewDevice::keyboardOnAnotherProfile_data()
{
    QTest::addColumn<bool>("pickedWhileAway");
    QTest::addColumn<int>("shown"); // the profile shown and used afterwards, by view and keyboard
    QTest::newRow("switched on the keyboard: followed") << false << 0;
    QTest::newRow("picked while the keyboard was away: sent") << true << 2;
}

// The keyboard comes back on (or is found on) another profile than the one shown.
void tst_ViewDevice::keyboardOnAnotherProfile()
{
    QFETCH(bool, pickedWhileAway);
    QFETCH(int, shown);
    TestModules modules;
    Bench b;
    QVERIFY(syncFirmware(b.view));
    b.view.initUI();
    b.view.ui_21H_SetCurrentProfile(1);
    b.hid.waitForWriteTransfer();
    b.keyboard.setPlugged(false);
    b.hid.replaceDevices({ VirtualKeyboard::description() });
    // The pick is made while the keyboard is unplugged, so it can only be sent after the return.
    if (pickedWhileAway)
        b.view.ui_21H_SetCurrentProfile(2);
    // The keyboard now has 0 while the view shows 1 or 2. Without a pick both must end on 0; with
    // the pick both must end on 2.
    KeyboardMemory m = b.keyboard.memory();
    m.profile = 0; // its own profile key, or another program
    b.keyboard.setMemory(m);
    b.keyboard.setPlugged(true);
    b.hid.replaceDevices({ VirtualKeyboard::description() });
    b.hid.stopListener();
    QVERIFY(syncFirmware(b.view));
    // If the synchronisation sends the picked profile, that write has to arrive before the
    // keyboard is checked.
    b.hid.waitForWriteTransfer();
    QCOMPARE(b.view.ui_A1H_GetCurrentProfile().toInt(), shown);
    QCOMPARE(int(b.keyboard.memory().profile), shown);
}

// What the UI shows of the keyboard follows the device checks: there and answering, gone, refused.
void tst_ViewDevice::deviceStateFollowsTheLink()
{
    TestModules modules;
    Bench b;
    KeyboardMemory m = b.keyboard.memory();
    m.version = 0x0105;
    b.keyboard.setMemory(m);
    QSignalSpy changes(&b.view, &myQQuickView::deviceStateChanged);
    // Reads the state through the property, the way QML does; other checks here call
    // deviceStateMap directly.
    auto link = [&] { return b.view.property("deviceState").toMap().value("link").toString(); };

    QVERIFY(syncFirmware(b.view));
    QCOMPARE(link(), QStringLiteral("connected"));
    QCOMPARE(b.view.deviceStateMap().value("firmware").toString(), QStringLiteral("01.05"));
    QCOMPARE(b.view.deviceStateMap().value("product").toString(), QStringLiteral("Q5"));
    QVERIFY(syncFirmware(b.view));
    QCOMPARE(changes.size(), 1); // an unchanged state is not published again

    b.keyboard.setPlugged(false);
    b.hid.replaceDevices({ VirtualKeyboard::description() });
    QVERIFY(syncFirmware(b.view));
    QCOMPARE(link(), QStringLiteral("absent"));
    QCOMPARE(b.view.deviceStateMap().value("firmware").toString(), QString());

    b.view.setPermissionDenied();
    QCOMPARE(link(), QStringLiteral("denied"));
    b.keyboard.setPlugged(true);
    b.hid.replaceDevices({ VirtualKeyboard::description() });
    b.hid.stopListener();
    QVERIFY(syncFirmware(b.view));
    QCOMPARE(link(), QStringLiteral("connected"));
    // One signal for each real change: connected, absent, denied, connected.
    QCOMPARE(changes.size(), 4);

    // A view that never had a device link must also report a definite state once synchronised.
    myQQuickView unlinked;
    QVERIFY(syncFirmware(unlinked));
    QCOMPARE(unlinked.deviceStateMap().value("link").toString(), QStringLiteral("absent"));
}

void tst_ViewDevice::keyboardModeKeepsOtherOptions()
{
    TestModules modules;
    Bench b;
    KeyboardMemory m = b.keyboard.memory();
    m.options = { 1, 2, 3 };
    b.keyboard.setMemory(m);
    // The keyboard mode is the first of three option bytes. They are read here, before one of them
    // is changed.
    QVERIFY(syncFirmware(b.view));
    QCOMPARE(b.view.ui_82H_GetKeyboardMode().toInt(), 1);
    b.view.ui_02H_SetKeyboardMode(9);
    b.hid.waitForWriteTransfer();
    const auto options = b.keyboard.memory().options;
    // Setting the mode to 9 turns 1, 2, 3 into 9, 2, 3: the two neighbours keep what the keyboard
    // had.
    QCOMPARE(int(options[0]), 9);
    QCOMPARE(int(options[1]), 2);
    QCOMPARE(int(options[2]), 3);
}

void tst_ViewDevice::optionsAndSensitivity()
{
    TestModules modules;
    Bench b;
    b.view.ui_04H_SetButtonSensitivity(7);
    b.hid.waitForWriteTransfer();
    QCOMPARE(int(b.keyboard.memory().sensitivity), 7);
    QCOMPARE(b.view.ui_84H_GetButtonSensitivity().toInt(), 7);
    VirtualKeyboard::Faults faults;
    faults.failGetFeature = true;
    b.keyboard.setFaults(faults);
    // After a failed read these two settings read 0 instead of the last known value, whereas the
    // current profile is kept in the same case.
    QVERIFY(syncFirmware(b.view));
    QCOMPARE(b.view.ui_84H_GetButtonSensitivity().toInt(), 0);
    QCOMPARE(b.view.ui_82H_GetKeyboardMode().toInt(), 0);
}

void tst_ViewDevice::recoveryData()
{
    TestModules modules;
    Bench b;
    // The count is compared with its earlier value, so exactly one recovery command must have
    // arrived.
    const int before = b.keyboard.memory().recoveryCount;
    b.view.ui_13H_SetRecoveryData();
    b.hid.waitForWriteTransfer();
    QCOMPARE(b.keyboard.memory().recoveryCount, before + 1);
}

void tst_ViewDevice::slotsWithoutDeviceLink()
{
    TestModules modules;
    myQQuickView view;
    view.ui_30H_SetColor(colorList(4, 8, 12)); // stored, nothing to send to
    QCOMPARE(ints(view.ui_B0H_GetColor()), colorList(4, 8, 12));
    QCOMPARE(view.ui_80H_GetFWVersion(), QStringLiteral("unknown"));
    QCOMPARE(view.ui_8C8DH_GetKeyMatrix(), QVariantList(256, 0));
    QCOMPARE(view.ui_82H_GetKeyboardMode().toInt(), 0);
    view.ui_21H_SetCurrentProfile(3);
    QCOMPARE(view.ui_A1H_GetCurrentProfile().toInt(), 3);
    // Both synchronisations must also finish with no link to ask, and leave the picked profile 3
    // alone.
    QVERIFY(syncLighting(view));
    QVERIFY(syncFirmware(view));
    QCOMPARE(view.ui_A1H_GetCurrentProfile().toInt(), 3);
}

void tst_ViewDevice::deviceSlotsWithoutProfileFile()
{
    TestModules modules;
    Bench b;
    b.view.ui_21H_SetCurrentProfile(6); // maxProfile 5: no p7.bin
    b.hid.waitForWriteTransfer();
    // Taken after the profile change has reached the keyboard, so any difference found later comes
    // from the calls below.
    const KeyboardMemory before = b.keyboard.memory();
    b.view.ui_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7);
    b.view.ui_30H_SetColor(colorList(4, 8, 12));
    // This list and the next have their full length, so it is the absent profile file that stops
    // them and not the length check.
    b.view.ui_12H_SetUserPicture(0, 0, QVariantList(512, 4));
    b.view.ui_0C0DH_SetKeyMatrix(QVariantList(256, 4));
    QVERIFY(syncLighting(b.view));
    b.hid.waitForWriteTransfer();
    QVERIFY(b.keyboard.memory() == before);
    QVERIFY(b.view.ui_88H_GetLEDType().isEmpty());
    QVERIFY(b.view.ui_B0H_GetColor().isEmpty());
    QCOMPARE(b.view.ui_92H_GetUserPicture(0), QVariantList(512, 0));
    QVERIFY(!QFile::exists(modules.path("setting/p7.bin")));
}

QTEST_MAIN(tst_ViewDevice)
#include "tst_viewdevice.moc"
