// SPDX-License-Identifier: GPL-3.0-or-later
// Discovery, the notification listener, the HID trace and the link used from several threads.
#include "hidtrace.h"
#include "linkfixture.h"
#include "systemdevicechanges.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using WireEvent = VirtualKeyboard::WireEvent;

namespace {

// Builds the 12-byte report that the tests inject: four header bytes, the caller's LED bytes and a
// closing zero. The total comes out at 12 only when the caller passes seven bytes.
QByteArray notification(const QByteArray &ledBytes)
{
    return QByteArray::fromHex("01880000") + ledBytes + QByteArray(1, '\0');
}

// Gathers plain numbers into a QVariantList, so the arguments recorded for one signal can be
// compared in a single QCOMPARE.
QVariantList ints(std::initializer_list<int> values)
{
    QVariantList list;
    for (int v : values)
        list.append(v);
    return list;
}

// Counts the logged calls that match both function and path, so traffic on the command interface
// does not count towards the listener's. Each match adds 1 because the bool converts to int.
int eventsOn(const VirtualKeyboard &keyboard, const QByteArray &function, const QString &path)
{
    int n = 0;
    for (const WireEvent &e : keyboard.wireLog())
        n += e.function == function && e.path == path.toLatin1();
    return n;
}

} // namespace

// Qt Test runs the slots in declaration order and feeds discovery() from the rows of
// discovery_data(). Each test builds its own keyboard and link, so no state passes from one to the
// next. Results of the listener thread are awaited with the QTRY macros, queued writes with
// waitForWriteTransfer().
class tst_DeviceLink : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void discovery_data();
    void discovery();
    void descriptionsFromDevInfo();
    void noDescriptions();
    void notificationEmitsLedBytes();
    void lightingKeyCyclesTheEffect();
    void shortReportIgnored();
    void listenerReadsWithTimeoutAndStops();
    void unplugEndsListenerOnce();
    void listenerNeverStartsWithoutPath();
    void traceLinesPerCall();
    void traceFileUnwritable();
    void concurrentUse();
    void systemChangeSourceExists();
};

void tst_DeviceLink::discovery_data()
{
    QTest::addColumn<bool>("notificationInterface");
    QTest::addColumn<int>("keyboards");
    QTest::addColumn<QString>("commandPath");
    QTest::addColumn<QString>("notificationPath");

    QTest::newRow("one keyboard") << true << 1 << VirtualKeyboard::commandPath(0)
                                  << VirtualKeyboard::notificationPath(0);
    // The command interface alone is not enough: both expected paths are empty, so half a keyboard
    // counts as none.
    QTest::newRow("only the command interface") << false << 1 << QString() << QString();
    // The last matching entry of each interface wins.
    QTest::newRow("two identical keyboards")
        << true << 2 << VirtualKeyboard::commandPath(1) << VirtualKeyboard::notificationPath(1);
}

void tst_DeviceLink::discovery()
{
    QFETCH(bool, notificationInterface);
    QFETCH(int, keyboards);
    QFETCH(QString, commandPath);
    QFETCH(QString, notificationPath);

    VirtualKeyboard::Options options;
    options.notificationInterface = notificationInterface;
    options.keyboards = keyboards;
    VirtualKeyboard keyboard(QString(), options);
    keyboard.setWireLogEnabled(true);
    Hid_Thread hid(keyboard.hidApi());
    // The second description differs in vendor id, name and report length, so its record can be
    // told apart from the first.
    DeviceDescription second = VirtualKeyboard::description();
    second.vid = 0x1234;
    second.productName = QStringLiteral("second");
    second.reportLength = 32;
    hid.replaceDevices({ VirtualKeyboard::description(), second });

    const QList<DeviceRecord> records = hid.devices();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].descriptionIndex, 0);
    QCOMPARE(records[0].productName, QStringLiteral("Q5"));
    QCOMPARE(records[0].commandPath, commandPath);
    QCOMPARE(records[0].notificationPath, notificationPath);
    QCOMPARE(records[0].reportLength, 64);
    // A later description gets a record but is never looked for.
    QCOMPARE(records[1].descriptionIndex, 1);
    QCOMPARE(records[1].productName, QStringLiteral("second"));
    QCOMPARE(records[1].commandPath, QString());
    QCOMPARE(records[1].notificationPath, QString());
    QCOMPARE(records[1].reportLength, 32);
    // Two descriptions but a single enumeration, and that one for the first description's ids,
    // shows that the second is not searched for.
    int enumerations = 0;
    for (const WireEvent &e : keyboard.wireLog()) {
        if (e.function == "enumerate") {
            ++enumerations;
            QCOMPARE(e.bytes, QByteArray("1209:7"));
        }
    }
    QCOMPARE(enumerations, 1);
    QVERIFY(hid.isIdle());
    hid.shutdown();

    // Without both interfaces the keyboard is absent: commands fail without touching it.
    if (commandPath.isEmpty()) {
        keyboard.clearWireLog();
        // Starts at 3 so that the 0 checked below proves that the failed call wrote the output.
        uchar profile = 3;
        hid.hid_A1H_GetCurrentProfile(profile);
        QCOMPARE(profile, uchar(0));
        QCOMPARE(keyboard.wireLog().size(), 0);
    }
}

void tst_DeviceLink::descriptionsFromDevInfo()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("DevInfo.ini"));
    {
        // The inner scope matters: the writer's destructor flushes its changes to the file before
        // the second QSettings reads it.
        QSettings s(file, QSettings::IniFormat);
        // The total decides how many descriptions come back. Group 1 has only an unusable vid, yet
        // it still yields an entry.
        s.setValue(QStringLiteral("common/total"), 2);
        s.setValue(QStringLiteral("0/vid"), QStringLiteral("1209"));
        s.setValue(QStringLiteral("0/pid"), QStringLiteral("0007"));
        s.setValue(QStringLiteral("0/usagePage"), QStringLiteral("ff01"));
        s.setValue(QStringLiteral("0/usage"), QStringLiteral("0001"));
        s.setValue(QStringLiteral("0/usagePage2"), QStringLiteral("ff02"));
        s.setValue(QStringLiteral("0/usage2"), QStringLiteral("0001"));
        s.setValue(QStringLiteral("0/reportLength"), 64);
        s.setValue(QStringLiteral("1/vid"), QStringLiteral("zz"));
    }
    QSettings s(file, QSettings::IniFormat);
    // One name is given for two groups, so the second description ends up with an empty product
    // name.
    const QList<DeviceDescription> list = readDeviceDescriptions(s, { QStringLiteral("Q5") });
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].vid, quint16(0x1209));
    QCOMPARE(list[0].usagePage2, quint16(0xFF02));
    QCOMPARE(list[0].reportLength, quint32(64));
    QCOMPARE(list[1].vid, quint16(0)); // not hexadecimal: matches nothing
    QCOMPARE(list[1].productName, QString());
    QCOMPARE(list[1].reportLength, quint32(0));
}

void tst_DeviceLink::noDescriptions()
{
    VirtualKeyboard keyboard;
    keyboard.setWireLogEnabled(true);
    Hid_Thread hid(keyboard.hidApi());
    hid.replaceDevices({});
    QVERIFY(hid.devices().isEmpty());
    QTRY_VERIFY(!hid.isListenerRunning());
    // Distinct values show that this getter returns false and leaves its outputs alone, whereas
    // hid_A1H_GetCurrentProfile sets its output to 0 on failure.
    uchar v[7] = { 1, 2, 3, 4, 5, 6, 7 };
    QVERIFY(!hid.hid_88H_GetLEDType(v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
    QCOMPARE(QByteArray(reinterpret_cast<char *>(v), 7), QByteArray::fromHex("01020304050607"));
    hid.hid_21H_SetCurrentProfile(1);
    // The write is queued, so the log is checked only after the queue has drained; otherwise an
    // empty log would prove nothing.
    hid.waitForWriteTransfer();
    QCOMPARE(keyboard.wireLog().size(), 0); // not even an enumeration
    QVERIFY(hid.isIdle());
}

void tst_DeviceLink::notificationEmitsLedBytes()
{
    Link link({}, true);
    NotificationSink sink(link.hid);
    QList<QVariantList> &received = sink.received;
    link.keyboard.sendNotification(notification(QByteArray::fromHex("02030100050000")));
    // The report is read on the listener's thread, so its arrival has to be polled for.
    QTRY_COMPARE(received.size(), 1);
    // Only the seven LED bytes are delivered; the header and the closing zero are dropped.
    QCOMPARE(received[0], ints({ 2, 3, 1, 0, 5, 0, 0 }));
}

void tst_DeviceLink::lightingKeyCyclesTheEffect()
{
    Link link({}, true);
    NotificationSink sink(link.hid);
    QList<QVariantList> &received = sink.received;
    KeyboardMemory m = KeyboardMemory::factory();
    // The first byte is the effect. From 0x0C the first press gives 0x00 and the second 0x01,
    // while the other six bytes must come through unchanged.
    m.profiles[0].ledType = { 0x0C, 63, 4, 1, 2, 0xE0, 0x3C };
    link.keyboard.setMemory(m);
    link.keyboard.pressLightingKey(); // the last effect wraps to the first
    link.keyboard.pressLightingKey();
    QTRY_COMPARE(received.size(), 2);
    QCOMPARE(received[0], ints({ 0x00, 63, 4, 1, 2, 0xE0, 0x3C }));
    QCOMPARE(received[1], ints({ 0x01, 63, 4, 1, 2, 0xE0, 0x3C }));
    // The keyboard's own memory must hold the same effect as the last notification.
    QCOMPARE(link.keyboard.memory().profiles[0].ledType[0], uchar(0x01));
}

void tst_DeviceLink::shortReportIgnored()
{
    Link link({}, true);
    NotificationSink sink(link.hid);
    QList<QVariantList> &received = sink.received;
    // Cut to 11 of 12 bytes. It goes out before the valid report and carries nines, so receiving
    // just the ones shows that it was dropped and not merely late.
    link.keyboard.sendNotification(notification(QByteArray::fromHex("09090909090909")).left(11));
    link.keyboard.sendNotification(notification(QByteArray::fromHex("01010101010101")));
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received[0], ints({ 1, 1, 1, 1, 1, 1, 1 }));
    // At least two reads are needed here: a short report must not end the listening.
    QTRY_COMPARE(eventsOn(link.keyboard, "read_timeout", VirtualKeyboard::notificationPath()) >= 2, true);
}

void tst_DeviceLink::listenerReadsWithTimeoutAndStops()
{
    Link link({}, true);
    const QString path = VirtualKeyboard::notificationPath();
    // With nothing to read it opens, waits, closes and starts again.
    QTRY_VERIFY(eventsOn(link.keyboard, "read_timeout", path) >= 2);
    // The listener has to be stopped before the log is examined, since a cycle still under way
    // could have an open without its close and upset the equal counts below.
    link.hid.stopListener();
    QVERIFY(!link.hid.isListenerRunning());
    for (const WireEvent &e : link.keyboard.wireLog()) {
        if (e.function == "read_timeout" && e.path == path.toLatin1()) {
            QCOMPARE(e.timeoutMs, Hid_Thread::NotificationTimeoutMs);
            // A result of 0 is a timeout with no data, not an error.
            QCOMPARE(e.result, 0);
        }
    }
    QCOMPARE(eventsOn(link.keyboard, "open_path", path), eventsOn(link.keyboard, "close", path));
    // With the check above, this gives one open, one read and one close per cycle.
    QCOMPARE(eventsOn(link.keyboard, "open_path", path), eventsOn(link.keyboard, "read_timeout", path));
    // Stopping keeps the notification path, unlike unplugging, which clears it.
    QCOMPARE(link.hid.devices().value(0).notificationPath, path);
}

void tst_DeviceLink::unplugEndsListenerOnce()
{
    // Declared before the link so that it is already collecting when the link starts, and is
    // destroyed after it.
    MessageLog messages;
    Link link({}, true);
    // Waits for a first read so that the keyboard is pulled while the listener is really at work.
    QTRY_VERIFY(eventsOn(link.keyboard, "read_timeout", VirtualKeyboard::notificationPath()) >= 1);
    link.keyboard.setPlugged(false);
    QTRY_VERIFY(!link.hid.isListenerRunning());
    QCOMPARE(messages.count(QStringLiteral("Device removed")), 1);
    QCOMPARE(link.hid.devices().value(0).notificationPath, QString());
    // The device check after the change finds nothing and starts no loop.
    link.hid.replaceDevices({ VirtualKeyboard::description() });
    QCOMPARE(link.hid.devices().value(0).commandPath, QString());
    QTRY_VERIFY(!link.hid.isListenerRunning());
    QCOMPARE(messages.count(QStringLiteral("Device removed")), 1);

    // Plugged back, the next check finds it again.
    link.keyboard.setPlugged(true);
    link.hid.replaceDevices({ VirtualKeyboard::description() });
    QCOMPARE(link.hid.devices().value(0).commandPath, VirtualKeyboard::commandPath());
    // Checked without retrying: the listener must already be running when replaceDevices()
    // returns.
    QVERIFY(link.hid.isListenerRunning());
}

void tst_DeviceLink::listenerNeverStartsWithoutPath()
{
    Link link({}, false);
    link.hid.swichCurDevice(5); // outside the list: no paths
    QTRY_VERIFY(!link.hid.isListenerRunning());
    QCOMPARE(link.keyboard.wireLog().size(), 0);
    QCOMPARE(link.hid.currentDeviceIndex(), 5u);
    uchar profile = 8;
    link.hid.hid_A1H_GetCurrentProfile(profile);
    QCOMPARE(profile, uchar(0));
    QCOMPARE(link.keyboard.wireLog().size(), 0);
}

void tst_DeviceLink::traceLinesPerCall()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("trace.txt"));
    VirtualKeyboard keyboard;
    {
        // The tracing API wraps the virtual keyboard's, so calls still reach the keyboard and
        // profile 2 can be read back. The scope destroys the link before the trace is read.
        Hid_Thread hid(tracingHidApi(keyboard.hidApi(), file));
        hid.replaceDevices({ VirtualKeyboard::description() });
        hid.stopListener();
        hid.hid_21H_SetCurrentProfile(2);
        hid.waitForWriteTransfer();
        uchar profile = 0;
        hid.hid_A1H_GetCurrentProfile(profile);
        QCOMPARE(profile, uchar(2));
    }
    QFile trace(file);
    QVERIFY(trace.open(QIODevice::ReadOnly));
    const QByteArrayList lines = trace.readAll().split('\n');
    const QByteArray cmd = VirtualKeyboard::commandPath().toLatin1();
    // One line covers the whole enumeration: the ids as four hex digits, each interface as
    // path@usagePage/usage, then the number found, here 2.
    QVERIFY(lines.contains("enumerate 1209:0007 " + cmd + "@ff01/0001 "
        + VirtualKeyboard::notificationPath().toLatin1() + "@ff02/0001 -> 2"));
    QVERIFY(lines.contains("open_path " + cmd + " - -> ok"));
    QVERIFY(lines.contains("set_nonblocking " + cmd + " 0 -> 0"));
    // The nine bytes are the leading report id 00 and an eight-byte frame that starts with opcode
    // 21 and profile 2. The reply below has the same shape with opcode a1.
    QVERIFY(lines.contains("send_feature_report " + cmd + " 00210200000055aa00 -> 9"));
    QVERIFY(lines.contains("get_feature_report " + cmd + " 00a10200000055aa00 -> 9"));
    QVERIFY(lines.contains("close " + cmd + " - -> 0"));
}

void tst_DeviceLink::traceFileUnwritable()
{
    VirtualKeyboard keyboard;
    // Must be registered before the call that warns. It also makes the test fail if the warning
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot open the HID trace file")));
    const HidApi api = tracingHidApi(keyboard.hidApi(), QStringLiteral("/nonexistent-dir/trace.txt"));
    // The same enumerate function means that the original API came back unwrapped: without a trace
    // file the link still works, only untraced.
    QVERIFY(api.enumerate == keyboard.hidApi().enumerate);
}

void tst_DeviceLink::concurrentUse()
{
    // Transfers on the pool, the listener on another thread, notifications and device checks on
    // this one: the link and the keyboard must stay consistent (and race-free under TSan).
    Link link({}, true);
    NotificationSink sink(link.hid);
    QList<QVariantList> &received = sink.received;
    std::array<uchar, 128> block {};
    for (int round = 0; round < 12; ++round) {
        // Each round writes its own number, so the block left in the keyboard tells which write
        // came last.
        block.fill(uchar(round));
        link.hid.hid_0CH_SetKeyMatrix_1(block.data());
        link.keyboard.pressLightingKey();
        uchar profile = 0xFF;
        link.hid.hid_A1H_GetCurrentProfile(profile);
        QCOMPARE(profile, uchar(0));
        // Device checks run in rounds 3, 7 and 11, between the queued writes and the reads.
        if (round % 4 == 3)
            link.hid.replaceDevices({ VirtualKeyboard::description() });
    }
    link.hid.waitForWriteTransfer();
    // The last round writes 11. Finding it in the final byte shows that the last block arrived and
    // reached its end.
    QCOMPARE(link.keyboard.memory().profiles[0].keyMatrix[127], uchar(11));
    // Twelve presses are made but only one notification is required, as the number arriving during
    // the device checks is left open.
    QTRY_VERIFY(received.size() >= 1);
    QVERIFY(link.hid.isIdle());
}

void tst_DeviceLink::systemChangeSourceExists()
{
    QObject owner;
    // Only creation is tested; no device change is triggered.
    QVERIFY(createSystemDeviceChangeSource(&owner) != nullptr);
}

// Provides a QCoreApplication without a GUI. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(tst_DeviceLink)
#include "tst_devicelink.moc"
