// SPDX-License-Identifier: GPL-3.0-or-later
// What an apply reports, what is kept while no keyboard is there, and profiles taken from files,
// against the virtual keyboard.
#include "fulldisk.h"
#include "hid_thread.h"
#include "myqquickview.h"
#include "scripteddialogs.h"
#include "testmodules.h"
#include "viewsync.h"
#include "virtualkeyboard.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {
// A view linked to a virtual keyboard, with the UI shown (its profile leads the keyboard's).
struct Bench {
    Bench()
        : hid(keyboard.hidApi())
        , dialogs(new ScriptedDialogs)
    {
        hid.setIdleWaitPasses(20);
        view.setDialogs(dialogs);
        view.setDeviceLink(&hid);
        check();
        view.initUI();
    }
    ~Bench()
    {
        keyboard.releaseTransfers();
        hid.shutdown();
    }

    // A device check, as the window runs it after a hot-plug.
    void check()
    {
        hid.replaceDevices({ VirtualKeyboard::description() });
        hid.stopListener();
        QVERIFY(syncFirmware(view));
    }
    void setPlugged(bool plugged)
    {
        keyboard.setPlugged(plugged);
        check();
    }
    // The result of one apply of the work, once all of it has an outcome.
    template <typename Work> QString apply(Work work)
    {
        QSignalSpy results(&view, &myQQuickView::applyFinished);
        const int ticket = view.beginApply();
        work();
        view.endApply(ticket);
        if (results.isEmpty() && !results.wait(5000))
            return QStringLiteral("no result");
        hid.waitForWriteTransfer();
        return results.first().at(0).toInt() == ticket ? results.first().at(1).toString() : QString();
    }
    ProfileMemory profileMemory(int profile) const { return keyboard.memory().profiles[size_t(profile)]; }
    QVariant stored(int profile, const QString &key) const
    {
        view.profileSettings().at(profile)->sync();
        return QSettings(modulesPath(profile), QSettings::IniFormat).value(key);
    }
    static QString modulesPath(int profile)
    {
        return QStringLiteral("./modules/setting/p%1.bin").arg(profile + 1);
    }
    bool unsent() const { return view.deviceStateMap().value("unsent").toBool(); }

    VirtualKeyboard keyboard;
    Hid_Thread hid;
    myQQuickView view;
    ScriptedDialogs *dialogs; // owned by the view
};

QVariantList matrixWith(int position, int low, int high)
{
    QVariantList matrix(256, 0);
    matrix[2 * position] = low;
    matrix[2 * position + 1] = high;
    return matrix;
}

QList<int> ints(const QVariant &list)
{
    QList<int> out;
    for (const QVariant &v : list.toList())
        out << v.toInt();
    return out;
}

template <size_t N> QList<int> ints(const std::array<unsigned char, N> &bytes, int count = int(N))
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << bytes[size_t(i)];
    return out;
}
} // namespace

class tst_ApplyResults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resultOfAnApply_data();
    void resultOfAnApply();
    void failedWriteSendsNothing_data();
    void failedWriteSendsNothing();
    void editsWithoutKeyboardWaitInTheShownProfile();
    void failedTransferIsSentAgainOnReturn();
    void keptChangesOutliveTheProgram();
    void busyWhileATransferRuns();
    void profileFromFileIsSentWholeWhenShown_data();
    void profileFromFileIsSentWholeWhenShown();
};

void tst_ApplyResults::resultOfAnApply_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("result");
    QTest::newRow("keyboard takes it") << "ok"
                                       << "applied";
    QTest::newRow("chunk refused") << "chunk"
                                   << "failed";
    QTest::newRow("report refused") << "report"
                                    << "failed";
    QTest::newRow("link stays taken") << "busy"
                                      << "busy";
    QTest::newRow("no keyboard") << "unplugged"
                                 << "stored";
}

void tst_ApplyResults::resultOfAnApply()
{
    QFETCH(QString, condition);
    QFETCH(QString, result);
    TestModules modules;
    Bench b;
    VirtualKeyboard::Faults faults;
    faults.failChunkWrite = condition == "chunk" ? 1 : -1;
    faults.failSendFeature = condition == "report";
    b.keyboard.setFaults(faults);
    if (condition == "unplugged")
        b.setPlugged(false);

    const QString got = b.apply([&] {
        if (condition == "busy") {
            // The first transfer does not end while held, so the commands behind it wait in vain
            // and are dropped once they have waited past the limit.
            b.hid.setIdleWaitPasses(5);
            b.keyboard.holdTransfers();
            b.view.ui_21H_SetCurrentProfile(0);
        }
        b.view.ui_12H_SetUserPicture(1, 0, QVariantList(512, 40));
        b.view.ui_08H_SetLEDType(0x34, 63, 4, 0, 7, 0, 0);
        if (condition == "busy")
            QTRY_VERIFY(!b.hid.hasQueuedCommands());
        b.keyboard.releaseTransfers();
    });
    QCOMPARE(got, result);
    // Stored first in every case; the state says when the keyboard lacks it.
    QCOMPARE(ints(b.stored(0, "color/ledType")).value(0), 0x34);
    QCOMPARE(b.unsent(), result != "applied");
    if (result == "applied")
        QCOMPARE(int(b.profileMemory(0).ledType[0]), 0x34);
}

void tst_ApplyResults::failedWriteSendsNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("effect") << "ledType";
    QTest::newRow("palette") << "colors";
    QTest::newRow("key remap") << "keyMatrix";
    QTest::newRow("picture") << "picture";
}

// A change the profile file could not take (full disk) must not reach the keyboard either: both
// keep what they had, and the apply says it failed.
void tst_ApplyResults::failedWriteSendsNothing()
{
    QFETCH(QString, change);
    TestModules modules;
    Bench b;
    b.view.profileSettings().at(0)->sync();
    QFile file(Bench::modulesPath(0));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    file.close();
    const ProfileMemory before = b.profileMemory(0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("p1.bin could not be written; nothing sent"));
    FullDisk full;
    QVERIFY(full.isValid());
    const QString got = b.apply([&] {
        if (change == "ledType")
            b.view.ui_08H_SetLEDType(0x34, 63, 4, 0, 7, 0, 0);
        else if (change == "colors")
            b.view.ui_30H_SetColor(QVariantList(21, 128));
        else if (change == "keyMatrix")
            b.view.ui_0C0DH_SetKeyMatrix(matrixWith(10, 0xE9, 0x30));
        else
            b.view.ui_12H_SetUserPicture(1, 0, QVariantList(512, 40));
    });
    full.release();
    QCOMPARE(got, QStringLiteral("failed"));
    QVERIFY(b.profileMemory(0) == before);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), onDisk);
    QVERIFY(!b.unsent());
}

// The unplugged road: P03 shown, keyboard unplugged, an effect and a key remap applied.
void tst_ApplyResults::editsWithoutKeyboardWaitInTheShownProfile()
{
    TestModules modules;
    Bench b;
    b.view.ui_21H_SetCurrentProfile(2);
    b.hid.waitForWriteTransfer();
    const QVariant p1Before = b.stored(0, "color/ledType");
    const ProfileMemory p3Before = b.profileMemory(2);

    b.setPlugged(false);
    QCOMPARE(b.view.deviceStateMap().value("link").toString(), QStringLiteral("absent"));
    QCOMPARE(
        b.apply([&] { b.view.ui_08H_SetLEDType(5, 63, 4, 0, 7, 0xA2, 0x65); }), QStringLiteral("stored"));
    QCOMPARE(
        b.apply([&] { b.view.ui_0C0DH_SetKeyMatrix(matrixWith(10, 0xE9, 0x30)); }), QStringLiteral("stored"));
    QCOMPARE(b.view.ui_A1H_GetCurrentProfile().toInt(), 2);
    QCOMPARE(ints(b.stored(2, "color/ledType")), QList<int>({ 5, 63, 4, 0, 7, 0xA2, 0x65 }));
    QCOMPARE(ints(b.stored(2, "keydefine0/10")), QList<int>({ 0xE9, 0x30 }));
    QCOMPARE(b.stored(0, "color/ledType"), p1Before);
    QVERIFY(b.unsent());

    // Meanwhile the keyboard was switched to profile 1 on its own: the view follows it, and the
    // edits wait with P03 until P03 is shown again.
    KeyboardMemory away = b.keyboard.memory();
    away.profile = 0;
    b.keyboard.setMemory(away);
    b.setPlugged(true);
    QCOMPARE(b.view.ui_A1H_GetCurrentProfile().toInt(), 0);
    b.hid.waitForWriteTransfer();
    QCOMPARE(int(b.keyboard.memory().profile), 0);
    QVERIFY(b.profileMemory(2) == p3Before);
    QSignalSpy results(&b.view, &myQQuickView::applyFinished);
    const int ticket = b.view.beginApply();
    b.view.ui_21H_SetCurrentProfile(2);
    QVERIFY(syncLighting(b.view)); // as a click on P03 does
    b.view.endApply(ticket);
    QVERIFY(results.size() == 1 || results.wait(5000));
    QCOMPARE(results.first().at(1).toString(), QStringLiteral("applied"));
    b.hid.waitForWriteTransfer();
    QCOMPARE(int(b.keyboard.memory().profile), 2);
    const ProfileMemory p3 = b.profileMemory(2);
    QCOMPARE(ints(p3.ledType), QList<int>({ 5, 63, 4, 0, 7, 0xA2, 0x65 }));
    QCOMPARE(int(p3.keyMatrix[20]), 0xE9);
    QCOMPARE(int(p3.keyMatrix[21]), 0x30);
    QVERIFY(b.profileMemory(0) == KeyboardMemory::factory().profiles[0]);
    QVERIFY(p3.pictures == p3Before.pictures); // only what was changed goes out
    QVERIFY(!b.unsent());
}

void tst_ApplyResults::failedTransferIsSentAgainOnReturn()
{
    TestModules modules;
    Bench b;
    VirtualKeyboard::Faults faults;
    faults.failChunkWrite = 0;
    b.keyboard.setFaults(faults);
    QCOMPARE(b.apply([&] { b.view.ui_30H_SetColor(QVariantList(21, 128)); }), QStringLiteral("failed"));
    QVERIFY(b.unsent());
    b.keyboard.setFaults({});
    b.setPlugged(false);
    b.setPlugged(true);
    b.hid.waitForWriteTransfer();
    QCOMPARE(int(b.profileMemory(0).sevenColor[0]), 32);
    QCOMPARE(int(b.profileMemory(0).sevenColor[20]), 32);
    QVERIFY(!b.unsent());
}

// Stored while unplugged, then the program ended: the next run sends the change from the file
// instead of reading the keyboard's older lighting over it.
void tst_ApplyResults::keptChangesOutliveTheProgram()
{
    TestModules modules;
    {
        Bench b;
        b.setPlugged(false);
        QCOMPARE(b.apply([&] { b.view.ui_08H_SetLEDType(9, 27, 4, 0, 7, 0, 0); }), QStringLiteral("stored"));
    }
    QVERIFY(QFile::exists("./modules/setting/unsent.bin"));
    Bench b;
    QVERIFY(b.unsent());
    QVERIFY(syncLighting(b.view)); // as the main page does at start-up
    b.hid.waitForWriteTransfer();
    QCOMPARE(int(b.profileMemory(0).ledType[0]), 9);
    QCOMPARE(ints(b.stored(0, "color/ledType")).value(0), 9);
    QVERIFY(!b.unsent());
    QVERIFY(!QFile::exists("./modules/setting/unsent.bin"));
}

// The state says busy for as long as a transfer really runs, not for a fixed time.
void tst_ApplyResults::busyWhileATransferRuns()
{
    TestModules modules;
    Bench b;
    auto busy = [&] { return b.view.deviceStateMap().value("busy").toBool(); };
    QVERIFY(!busy());
    b.keyboard.holdTransfers();
    b.view.ui_12H_SetUserPicture(0, 0, QVariantList(512, 8));
    QVERIFY(busy());
    QTest::qWait(300);
    QVERIFY(busy());
    b.keyboard.releaseTransfers();
    QTRY_VERIFY_WITH_TIMEOUT(!busy(), 5000);
}

void tst_ApplyResults::profileFromFileIsSentWholeWhenShown_data()
{
    QTest::addColumn<bool>("reset");
    QTest::newRow("import") << false;
    QTest::newRow("reset") << true;
}

// The keyboard takes the file's lighting, palette, pictures and key matrix, and the file stays as
// it came: the keyboard's old values do not overwrite it.
void tst_ApplyResults::profileFromFileIsSentWholeWhenShown()
{
    QFETCH(bool, reset);
    TestModules modules;
    QByteArray file = "[color]\nledType=6, 40, 3, 1, 2, 160, 33\ncolor=" + QByteArray("4, 8, 12")
        + QByteArray(", 200").repeated(18) + "\n[userPicture]\n2=" + QByteArray("16, 252, 128, 4")
        + QByteArray(", 0").repeated(508) + "\n[keydefine0]\n";
    // A key matrix is sent whole or not at all: the file holds every key.
    for (int key = 0; key < 128; ++key)
        file += QByteArray::number(key) + (key == 10 ? "=233, 48\n" : "=4, 0\n");
    const QString source = reset ? QStringLiteral("./modules/setting/pD.bin") : QStringLiteral("import.pf");
    QFile out(source);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(file);
    out.close();

    Bench b;
    b.dialogs->answers = { source };
    if (reset)
        b.view.resetProfile(3);
    else
        b.view.loadProfile(3);
    // Not shown yet: nothing went out.
    b.hid.waitForWriteTransfer();
    QVERIFY(b.profileMemory(3) == KeyboardMemory::factory().profiles[3]);

    // Selected as the profile menu does it.
    b.view.ui_21H_SetCurrentProfile(3);
    QVERIFY(syncLighting(b.view));
    b.hid.waitForWriteTransfer();
    const ProfileMemory p4 = b.profileMemory(3);
    QCOMPARE(ints(p4.ledType), QList<int>({ 6, 40, 3, 1, 2, 160, 33 }));
    QCOMPARE(ints(p4.sevenColor, 4), QList<int>({ 1, 2, 3, 50 }));
    QCOMPARE(int(p4.pictures[2][10]), 0); // plane 0 of key 10
    QCOMPARE(int(p4.pictures[2][0]), 16); // plane 0, key 0: the mode
    QCOMPARE(int(p4.pictures[2][128]), 63); // plane 1: R / 4
    QCOMPARE(int(p4.pictures[2][256]), 32);
    QCOMPARE(int(p4.pictures[2][384]), 1);
    QCOMPARE(int(p4.keyMatrix[20]), 233);
    QCOMPARE(int(p4.keyMatrix[21]), 48);
    // The file has no picture 0: the keyboard keeps its own.
    QVERIFY(p4.pictures[0] == KeyboardMemory::factory().profiles[3].pictures[0]);
    QFile profileFile(Bench::modulesPath(3));
    QVERIFY(profileFile.open(QIODevice::ReadOnly));
    QCOMPARE(profileFile.readAll(), file);
    QVERIFY(!b.unsent());

    // Shown again later: the lighting follows the keyboard as before.
    QVERIFY(syncLighting(b.view));
    QCOMPARE(ints(b.stored(3, "color/color")).value(0), 4);
}

QTEST_MAIN(tst_ApplyResults)
#include "tst_applyresults.moc"
