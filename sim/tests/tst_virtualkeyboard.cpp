// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual keyboard as a peer: its firmware's checks, its state file, plugging and signals.
#include "devicechangesource.h"
#include "q5protocol.h"
#include "virtualkeyboard.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

namespace {

// Raw HID calls on the keyboard's command interface.
class Wire {
public:
    // Takes the keyboard's table of HID calls, so the tests go through the same entry points as a
    // program using hidapi.
    explicit Wire(const VirtualKeyboard &keyboard)
        : m_api(keyboard.hidApi())
    {
    }
    // A failed check returns from the test at once; the destructor still closes the handle. Tests
    // declare the Wire after its keyboard, so this happens while the keyboard exists.
    ~Wire() { close(); }

    // An earlier handle is closed first, so a test can reopen freely. After a refused path m_dev
    // is null.
    bool open(const QString &path = VirtualKeyboard::commandPath())
    {
        close();
        m_dev = m_api.open_path(path.toLatin1().constData());
        return m_dev != nullptr;
    }
    // Clearing the pointer makes a second close harmless, which open() and the destructor rely on.
    void close()
    {
        if (m_dev)
            m_api.close(m_dev);
        m_dev = nullptr;
    }
    // The frame includes the report id in front. The tests expect 9, the full length, for an
    // accepted frame and -1 for a refused one.
    int sendFrame(const QByteArray &frame)
    {
        return m_api.send_feature_report(
            m_dev, reinterpret_cast<const uchar *>(frame.constData()), size_t(frame.size()));
    }
    // The first byte of the zeroed buffer is the report id asked for, here 0. An answer of another
    // length comes back as an empty array.
    QByteArray response()
    {
        QByteArray frame(9, '\0');
        const int n = m_api.get_feature_report(m_dev, reinterpret_cast<uchar *>(frame.data()), 9);
        return n == 9 ? frame : QByteArray();
    }
    int writeChunk(const QByteArray &chunk)
    {
        return m_api.write(m_dev, reinterpret_cast<const uchar *>(chunk.constData()), size_t(chunk.size()));
    }
    // The buffer has room for one byte more than a 64-byte report, so a report with an unwanted id
    // byte would show in the length. A time-out and an error both give an empty array.
    QByteArray readChunk(int timeoutMs = 100)
    {
        QByteArray buffer(65, '\0');
        const int n = m_api.read_timeout(m_dev, reinterpret_cast<uchar *>(buffer.data()), 65, timeoutMs);
        return n > 0 ? buffer.left(n) : QByteArray();
    }

private:
    HidApi m_api;
    hid_device *m_dev = nullptr;
};

// Puts the report id before the payload, so the default is a well-formed data report of 65 bytes.
// The other arguments let a test spoil the length or the id.
QByteArray chunk(char fill, int payload = 64, char reportId = 0)
{
    return QByteArray(1, reportId) + QByteArray(payload, fill);
}

} // namespace

class tst_VirtualKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stateFileRoundTrip();
    void stateFileFormat();
    void stateFileMalformedKeys_data();
    void stateFileMalformedKeys();
    void stateWrittenAfterEveryChange();
    void stateWrittenAtTheEndOnlyWhenNotOnDisk();
    void specialStateFileIsLeftAlone();
    void blockTakenChunkByChunk();
    void malformedChunksRejected_data();
    void malformedChunksRejected();
    void framesRejected_data();
    void framesRejected();
    void guardedCommands_data();
    void guardedCommands();
    void enumeration_data();
    void enumeration();
    void unplugAndPlug();
    void unixSignals();
    void usbTimingModel();
};

// Differs from the factory memory in each kind of field. Within a profile the last byte of the
// long blocks carries a mark made from the profile number, so a block cut short or stored under
// the wrong profile shows up.
static KeyboardMemory sampleMemory()
{
    KeyboardMemory m = KeyboardMemory::factory();
    m.version = 0x0A0B;
    m.layout = 0x02;
    m.profile = 3;
    m.options = { 0x11, 0x22, 0x33 };
    m.sensitivity = 0x44;
    for (int k = 0; k < KeyboardMemory::ProfileCount; ++k) {
        ProfileMemory &p = m.profiles[size_t(k)];
        p.ledType[0] = uchar(k);
        p.keyMatrix[255] = uchar(0x80 + k);
        p.sevenColor[63] = uchar(k);
        // One is added so that profile 0 also has a mark that differs from the zero fill.
        p.pictures[4][511] = uchar(k + 1);
    }
    m.macros[0].fill(0x5A);
    // A slot above 127 would catch a slot number squeezed into a signed byte.
    m.macros[200].fill(0xC3);
    m.recoveryCount = 4;
    m.stopMacroCount = 5;
    m.bootLoaderCount = 6;
    return m;
}

// Saving and loading must give back an equal memory with no problems reported, first through the
// two functions alone and then through a keyboard that owns the file.
void tst_VirtualKeyboard::stateFileRoundTrip()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vk.ini"));
    const KeyboardMemory m = sampleMemory();
    QVERIFY(saveKeyboardMemory(file, m));
    QString problems;
    QVERIFY(loadKeyboardMemory(file, &problems) == m);
    QCOMPARE(problems, QString());

    // The keyboard keeps what it loaded and writes it back on saveState.
    {
        VirtualKeyboard keyboard(file);
        QVERIFY(keyboard.memory() == m);
        KeyboardMemory changed = m;
        changed.sensitivity = 0x01;
        // The settings library takes a file it read before as unchanged while its size and its
        // time stamp (a clock tick coarse) are; a slot more makes this rewrite show.
        changed.macros[9].fill(0x09);
        keyboard.setMemory(changed);
        QVERIFY(keyboard.saveState());
    }
    QCOMPARE(loadKeyboardMemory(file).sensitivity, uchar(0x01));
}

// Reads the file with QSettings instead of the loader, so a mistake shared by writer and loader
// cannot hide. Block texts are twice as long as their bytes: 7 give 14 digits, 64 give 128, 256
// give 512 and 512 give 1024.
void tst_VirtualKeyboard::stateFileFormat()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vk.ini"));
    QVERIFY(saveKeyboardMemory(file, sampleMemory()));
    QSettings s(file, QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("fw/version")).toString(), QStringLiteral("0A0B"));
    QCOMPARE(s.value(QStringLiteral("fw/layout")).toString(), QStringLiteral("02"));
    QCOMPARE(s.value(QStringLiteral("fw/profile")).toString(), QStringLiteral("03"));
    QCOMPARE(s.value(QStringLiteral("fw/options")).toString(), QStringLiteral("112233"));
    QCOMPARE(s.value(QStringLiteral("fw/sensitivity")).toString(), QStringLiteral("44"));
    QCOMPARE(s.value(QStringLiteral("p9/ledType")).toString().size(), 14);
    QVERIFY(s.value(QStringLiteral("p9/ledType")).toString().startsWith(QStringLiteral("09")));
    QCOMPARE(s.value(QStringLiteral("p0/sevenColor")).toString().size(), 128);
    QCOMPARE(s.value(QStringLiteral("p0/keyMatrix")).toString().size(), 512);
    // Profile 2 was marked with 0x80 + 2 in the last byte of its key matrix.
    QVERIFY(s.value(QStringLiteral("p2/keyMatrix")).toString().endsWith(QStringLiteral("82")));
    QCOMPARE(s.value(QStringLiteral("p0/picture4")).toString().size(), 1024);
    QVERIFY(s.value(QStringLiteral("p0/picture4")).toString().endsWith(QStringLiteral("01")));
    QCOMPARE(s.value(QStringLiteral("macro/200")).toString(), QString(QStringLiteral("C3")).repeated(128));
    // Only written slots have a key; sampleMemory fills 0 and 200.
    QVERIFY(!s.contains(QStringLiteral("macro/1")));
    QCOMPARE(s.value(QStringLiteral("counters/recovery")).toInt(), 4);
    QCOMPARE(s.value(QStringLiteral("counters/stopMacro")).toInt(), 5);
    QCOMPARE(s.value(QStringLiteral("counters/bootloader")).toInt(), 6);
}

// Each row spoils one key in one way, so the problem reported can only come from that key.
void tst_VirtualKeyboard::stateFileMalformedKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("short version") << "fw/version"
                                   << "105";
    QTest::newRow("not hex") << "fw/sensitivity"
                             << "zz";
    // Well-formed hex, but 10 is one past the last profile.
    QTest::newRow("profile out of range") << "fw/profile"
                                          << "0A";
    QTest::newRow("short block") << "p0/ledType"
                                 << "0102";
    // One digit short of the 512 that 256 bytes need.
    QTest::newRow("odd block") << "p1/keyMatrix" << QString(511, QLatin1Char('0'));
    // The value has the right 256 digits, so only the slot name can be the reason for the refusal.
    QTest::newRow("bad macro slot") << "macro/x" << QString(256, QLatin1Char('0'));
    QTest::newRow("negative counter") << "counters/recovery"
                                      << "-3";
}

// Writes one good key beside the bad one: the good one must be taken, everything else must stay as
// the factory has it, and the problems must name the bad key.
void tst_VirtualKeyboard::stateFileMalformedKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vk.ini"));
    {
        // The inner scope ends the QSettings object, whose destructor writes the file that is
        // loaded next.
        QSettings s(file, QSettings::IniFormat);
        s.setValue(QStringLiteral("fw/options"), QStringLiteral("0A0B0C"));
        s.setValue(key, value);
    }
    QString problems;
    const KeyboardMemory m = loadKeyboardMemory(file, &problems);
    const KeyboardMemory factory = KeyboardMemory::factory();
    QCOMPARE(m.options, (std::array<uchar, 3> { 0x0A, 0x0B, 0x0C })); // the good key still counts
    QCOMPARE(m.version, factory.version);
    QCOMPARE(m.sensitivity, factory.sensitivity);
    QCOMPARE(m.profile, factory.profile);
    QVERIFY(m.profiles == factory.profiles);
    QVERIFY(m.macros.empty());
    QCOMPARE(m.recoveryCount, 0);
    QVERIFY2(problems.contains(key), qPrintable(problems));
}

// With the default options a change must be in the file by the time the call returns, since the
// test loads it straight away.
void tst_VirtualKeyboard::stateWrittenAfterEveryChange()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vk.ini"));
    VirtualKeyboard keyboard(file);
    Wire wire(keyboard);
    QVERIFY(wire.open());
    // The report id 00 is followed by opcode 21, the new profile 03, padding, and the marker 55 aa
    // in bytes 6 and 7.
    QCOMPARE(wire.sendFrame(QByteArray::fromHex("002103000000"
                                                "55aa00")),
        9);
    QCOMPARE(loadKeyboardMemory(file).profile, uchar(3));
    // A read changes nothing and writes nothing.
    QVERIFY(QFile::remove(file));
    QCOMPARE(wire.sendFrame(QByteArray::fromHex("00a100000000"
                                                "55aa00")),
        9);
    // The answer repeats the opcode a1 and has the current profile, 3, in the byte after it.
    QCOMPARE(wire.response().toHex(), QByteArray("00a10300000055aa00"));
    QVERIFY(!QFile::exists(file));
}

// A one-shot action ends with saveStateIfChanged: it writes what a change left unsaved, and
// nothing (no wait for the disk) when every change is on disk already.
void tst_VirtualKeyboard::stateWrittenAtTheEndOnlyWhenNotOnDisk()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vk.ini"));
    const QByteArray switchTo3 = QByteArray::fromHex("002103000000"
                                                     "55aa00");
    {
        VirtualKeyboard keyboard(file);
        QVERIFY(keyboard.saveStateIfChanged()); // no file yet: written
        QVERIFY(QFile::exists(file));
        Wire wire(keyboard);
        QVERIFY(wire.open());
        QCOMPARE(wire.sendFrame(switchTo3), 9); // saved as it happens
        // Removing the file behind the keyboard's back tells a skipped write from a repeated one:
        // the contents would look the same.
        QVERIFY(QFile::remove(file));
        QVERIFY(keyboard.saveStateIfChanged());
        QVERIFY(!QFile::exists(file)); // taken for on disk: not written again
        // Replacing the whole memory is a change too, so the file must be back afterwards with the
        // new contents.
        keyboard.setMemory(sampleMemory());
        QVERIFY(keyboard.saveStateIfChanged());
        QVERIFY(loadKeyboardMemory(file) == sampleMemory());
    }
    // The second half turns off saving on each change. The file still holds the sample memory from
    // the first half, and this keyboard loads it before it is removed.
    VirtualKeyboard::Options kept;
    kept.saveOnChange = false;
    VirtualKeyboard keyboard(file, kept);
    QVERIFY(QFile::remove(file));
    QVERIFY(keyboard.saveStateIfChanged()); // loaded, unchanged: nothing to write
    QVERIFY(!QFile::exists(file));
    Wire wire(keyboard);
    QVERIFY(wire.open());
    QCOMPARE(wire.sendFrame(QByteArray::fromHex("002101000000"
                                                "55aa00")),
        9); // the sample's profile is 3
    // The change is accepted but stays in memory until saveStateIfChanged is called.
    QVERIFY(!QFile::exists(file));
    QVERIFY(keyboard.saveStateIfChanged());
    QCOMPARE(loadKeyboardMemory(file).profile, uchar(1));
}

// Global because a Qt message handler is a plain function and cannot carry a list of its own.
QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

// A named pipe stands where the state file should be. The keyboard has to work from the factory
// memory, report that it cannot save, and leave the pipe in place.
void tst_VirtualKeyboard::specialStateFileIsLeftAlone()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vk.ini"));
    // Opening a pipe for reading waits for a writer, so a loader that opened it would hang the
    // test here.
    QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    g_warnings.clear();
    // The handler stays installed until the inner scope has destroyed the keyboard, so warnings
    // from its destructor are collected too.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    {
        // Loading neither blocks on the pipe nor takes it for a state.
        VirtualKeyboard keyboard(file);
        QCOMPARE(keyboard.memory(), KeyboardMemory::factory());
        Wire wire(keyboard);
        QVERIFY(wire.open());
        // The factory profile is 0, so each of the three frames is a real change and a reason to
        // save. The commands must succeed although the writes fail.
        for (const char *profile : { "01", "02", "03" })
            QCOMPARE(wire.sendFrame(QByteArray::fromHex(QByteArray("0021") + profile
                         + "000000"
                           "55aa00")),
                9);
        QCOMPARE(keyboard.memory().profile, uchar(3));
        QVERIFY(!keyboard.saveState());
    }
    qInstallMessageHandler(previous);
    QCOMPARE(QFileInfo(file).isFile(), false);
    // QDir::System makes the listing include pipes. A single entry shows that no temporary file
    // was left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
        QStringList { "vk.ini" });
    // Malformed at load, then one report of the failing writes (three changes and the final save).
    QCOMPARE(g_warnings.filter("cannot write the state file").size(), 1);
    QVERIFY2(g_warnings.filter("is not a regular file").size() >= 2, qPrintable(g_warnings.join('\n')));
}

// A plane of 128 bytes travels as two data reports of 64 after the command that announces it, and
// comes back the same way.
void tst_VirtualKeyboard::blockTakenChunkByChunk()
{
    VirtualKeyboard keyboard;
    Wire wire(keyboard);
    QVERIFY(wire.open());
    // Opcode 12 is followed by profile 0, picture 2 and plane 3.
    QCOMPARE(wire.sendFrame(QByteArray::fromHex("001200020300"
                                                "55aa00")),
        9);
    QCOMPARE(wire.writeChunk(chunk('\x01')), 65);
    // Nothing stored until the whole block arrived.
    QCOMPARE(keyboard.memory().profiles[0].pictures[2][3 * 128], uchar(0));
    QCOMPARE(wire.writeChunk(chunk('\x02')), 65);
    // Plane 3 starts at byte 384 of the picture. Bytes 384 and 511 come from the first and second
    // chunk; byte 383, the end of plane 2, must stay untouched.
    const auto picture = keyboard.memory().profiles[0].pictures[2];
    QCOMPARE(picture[3 * 128], uchar(1));
    QCOMPARE(picture[3 * 128 + 127], uchar(2));
    QCOMPARE(picture[2 * 128 + 127], uchar(0));

    // And back the same way, without report id.
    QCOMPARE(wire.sendFrame(QByteArray::fromHex("009200020300"
                                                "55aa00")),
        9);
    QCOMPARE(wire.readChunk(), QByteArray(64, '\x01'));
    QCOMPARE(wire.readChunk(), QByteArray(64, '\x02'));
    QCOMPARE(wire.readChunk(10), QByteArray()); // nothing more: time-out
}

// Rows give the payload length without the id byte, so 63 and 65 make reports of 64 and 66 bytes
// where 65 is right.
void tst_VirtualKeyboard::malformedChunksRejected_data()
{
    QTest::addColumn<bool>("sendFrameFirst");
    QTest::addColumn<QByteArray>("badChunk");
    QTest::newRow("wrong length") << true << chunk('\x07', 63);
    QTest::newRow("longer than a report") << true << chunk('\x07', 65);
    // The length is right, but the first byte is 7 where the report id 0 belongs.
    QTest::newRow("missing report id") << true << QByteArray(65, '\x07');
    // A good report that no command announced.
    QTest::newRow("no block expected") << false << chunk('\x07');
}

void tst_VirtualKeyboard::malformedChunksRejected()
{
    QFETCH(bool, sendFrameFirst);
    QFETCH(QByteArray, badChunk);
    VirtualKeyboard keyboard;
    Wire wire(keyboard);
    QVERIFY(wire.open());
    // Opcode 30 announces the 64 bytes of sevenColor, which fit in a single chunk.
    if (sendFrameFirst)
        QCOMPARE(wire.sendFrame(QByteArray::fromHex("003000000000"
                                                    "55aa00")),
            9);
    QCOMPARE(wire.writeChunk(badChunk), -1);
    // The block is dropped: a good chunk now has no command to belong to.
    QCOMPARE(wire.writeChunk(chunk('\x07')), -1);
    // Neither the bad chunk nor the good one after it may have reached the memory.
    QVERIFY(keyboard.memory().profiles[0].sevenColor == KeyboardMemory::factory().profiles[0].sevenColor);
}

// Each frame breaks one rule; most are otherwise like frames that other tests send with success.
void tst_VirtualKeyboard::framesRejected_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("unknown opcode") << QByteArray::fromHex("007700000000"
                                                           "55aa00");
    // Bytes 6 and 7 are zero instead of 55 aa.
    QTest::newRow("missing marker") << QByteArray::fromHex("002101000000"
                                                           "000000");
    QTest::newRow("short frame") << QByteArray::fromHex("0021010000");
    QTest::newRow("report id 1") << QByteArray::fromHex("012101000000"
                                                        "55aa00");
    // 0a is 10, and the profiles run from 0 to 9.
    QTest::newRow("profile out of range") << QByteArray::fromHex("00210a000000"
                                                                 "55aa00");
    // Picture 5, where 0 to 4 exist.
    QTest::newRow("picture out of range") << QByteArray::fromHex("001200050000"
                                                                 "55aa00");
    // Plane 4, where 0 to 3 exist. A read has to be refused at the command, before any data is
    // asked for.
    QTest::newRow("plane out of range") << QByteArray::fromHex("009200000400"
                                                               "55aa00");
    // guardedCommands sends the same opcode with ff 1f behind it, and there it counts.
    QTest::newRow("recovery without its bytes") << QByteArray::fromHex("001300000000"
                                                                       "55aa00");
}

// The comparison covers the counters too, so a refused frame may not even be counted.
void tst_VirtualKeyboard::framesRejected()
{
    QFETCH(QByteArray, frame);
    VirtualKeyboard keyboard;
    Wire wire(keyboard);
    QVERIFY(wire.open());
    QCOMPARE(wire.sendFrame(frame), -1);
    QVERIFY(keyboard.memory() == KeyboardMemory::factory());
}

// Commands that act only when their guard bytes are right. The counters in the memory show whether
// the action took place.
void tst_VirtualKeyboard::guardedCommands_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("stopMacro");
    QTest::addColumn<int>("bootLoader");
    QTest::addColumn<int>("recovery");
    using namespace q5protocol;
    const QByteArray stop(reinterpret_cast<const char *>(StopMacroGuard.data()), int(StopMacroGuard.size()));
    const QByteArray boot(
        reinterpret_cast<const char *>(BootLoaderGuard.data()), int(BootLoaderGuard.size()));
    QTest::newRow("09H") << QByteArray::fromHex("0009") + stop + QByteArray::fromHex("0055aa00") << 1 << 0
                         << 0;
    QTest::newRow("09H wrong guard") << QByteArray::fromHex("0009a55a0800"
                                                            "55aa00")
                                     << 0 << 0 << 0;
    // The guard takes up the rest of the 9-byte frame, so this command has no 55 aa marker in
    // bytes 6 and 7.
    QTest::newRow("0FH") << QByteArray::fromHex("000f") + boot << 0 << 1 << 0;
    // QByteArray::fromHex skips the blank, so this is still a frame of 9 bytes.
    QTest::newRow("0FH wrong guard") << QByteArray::fromHex("000f51354953 50c30e") << 0 << 0 << 0;
    QTest::newRow("13H") << QByteArray::fromHex("0013ff1f0000"
                                                "55aa00")
                         << 0 << 0 << 1;
}

// Checks all three counters in each row, so a command that triggered another one's action would
// fail as well.
void tst_VirtualKeyboard::guardedCommands()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, stopMacro);
    QFETCH(int, bootLoader);
    QFETCH(int, recovery);
    VirtualKeyboard keyboard;
    Wire wire(keyboard);
    QVERIFY(wire.open());
    QCOMPARE(wire.sendFrame(frame), 9); // a wrong guard is ignored, not refused
    const KeyboardMemory m = keyboard.memory();
    QCOMPARE(m.stopMacroCount, stopMacro);
    QCOMPARE(m.bootLoaderCount, bootLoader);
    QCOMPARE(m.recoveryCount, recovery);
}

// Each entry is the path, the usage page in hex, the usage and the interface number, as
// enumeration() puts them together. Order counts.
void tst_VirtualKeyboard::enumeration_data()
{
    QTest::addColumn<bool>("notificationInterface");
    QTest::addColumn<int>("keyboards");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("one") << true << 1
                         << QStringList { "virtual:q5-0/command ff01 1 0",
                                "virtual:q5-0/notification ff02 1 1" };
    QTest::newRow("command interface only") << false << 1 << QStringList { "virtual:q5-0/command ff01 1 0" };
    QTest::newRow("two identical") << true << 2
                                   << QStringList { "virtual:q5-0/command ff01 1 0",
                                          "virtual:q5-0/notification ff02 1 1",
                                          "virtual:q5-1/command ff01 1 0",
                                          "virtual:q5-1/notification ff02 1 1" };
}

// Lists the interfaces once by their ids and once with zeros, which hidapi takes as matching any
// vendor or product; both must give the same entries.
void tst_VirtualKeyboard::enumeration()
{
    QFETCH(bool, notificationInterface);
    QFETCH(int, keyboards);
    QFETCH(QStringList, entries);
    VirtualKeyboard::Options options;
    options.notificationInterface = notificationInterface;
    options.keyboards = keyboards;
    VirtualKeyboard keyboard(QString(), options);
    const HidApi api = keyboard.hidApi();
    for (const auto &[vid, pid] : { std::pair<int, int> { 0x1209, 0x0007 }, { 0, 0 } }) {
        hid_device_info *devs = api.enumerate(ushort(vid), ushort(pid));
        QStringList found;
        for (hid_device_info *it = devs; it; it = it->next) {
            QCOMPARE(it->vendor_id, ushort(0x1209));
            QCOMPARE(it->product_id, ushort(0x0007));
            found << QStringLiteral("%1 %2 %3 %4")
                         .arg(QString::fromLatin1(it->path))
                         .arg(it->usage_page, 0, 16)
                         .arg(it->usage)
                         .arg(it->interface_number);
        }
        // The entries were copied into strings, so the list is freed before a comparison that may
        // leave the function.
        api.free_enumeration(devs);
        QCOMPARE(found, entries);
    }
    // A product id that matches nothing gives a null list, not an empty entry.
    QCOMPARE(api.enumerate(0x1209, 0x0008), nullptr);
}

// Follows one handle and the change source through an unplug and a replug: the old handle stays
// dead, and each real change is announced once.
void tst_VirtualKeyboard::unplugAndPlug()
{
    VirtualKeyboard keyboard;
    QSignalSpy changes(keyboard.changeSource(), &DeviceChangeSource::deviceChanged);
    const HidApi api = keyboard.hidApi();
    Wire wire(keyboard);
    QVERIFY(wire.open());
    keyboard.setPlugged(false);
    QCOMPARE(wire.sendFrame(QByteArray::fromHex("00a100000000"
                                                "55aa00")),
        -1); // the open handle is dead
    QCOMPARE(api.enumerate(0, 0), nullptr);
    // open() closes the dead handle before it tries the path, so closing after an unplug has to
    // work too.
    QVERIFY(!wire.open());
    // The message may arrive through the event loop, which QTRY_COMPARE keeps running while it
    // waits.
    QTRY_COMPARE(changes.size(), 1);
    keyboard.setPlugged(false); // no change, no message
    keyboard.togglePlugged();
    QVERIFY(keyboard.isPlugged());
    // Plugging back in does not revive old handles; the frame below goes through a newly opened
    // one.
    QVERIFY(wire.open());
    QCOMPARE(wire.sendFrame(QByteArray::fromHex("00a100000000"
                                                "55aa00")),
        9);
    // Two in all: the repeated setPlugged(false) must have added none.
    QTRY_COMPARE(changes.size(), 2);
}

// Raises the signals in the test's own process. Their effect is waited for with the QTRY macros,
// which run the event loop.
void tst_VirtualKeyboard::unixSignals()
{
    VirtualKeyboard keyboard;
    keyboard.handleUnixSignals();
    QSignalSpy changes(keyboard.changeSource(), &DeviceChangeSource::deviceChanged);
    const uchar effect = keyboard.memory().profiles[0].ledType[0];
    std::raise(SIGUSR1);
    // SIGUSR1 moves the active profile to the next effect, from the factory's 1 to 2.
    QTRY_COMPARE(keyboard.memory().profiles[0].ledType[0], uchar(effect + 1));

    // The report waits on the notification interface.
    Wire notifications(keyboard);
    QVERIFY(notifications.open(VirtualKeyboard::notificationPath()));
    const QByteArray report = notifications.readChunk();
    QCOMPARE(report.size(), 12);
    // Bytes 4 to 10 of the 12-byte report repeat the seven ledType bytes, already with the new
    // effect.
    QCOMPARE(report.mid(4, 7),
        QByteArray(reinterpret_cast<const char *>(keyboard.memory().profiles[0].ledType.data()), 7));
    notifications.close();

    std::raise(SIGUSR2);
    QTRY_VERIFY(!keyboard.isPlugged());
    QTRY_COMPARE(changes.size(), 1);
    // The same signal toggles: the first one unplugged the keyboard, this one plugs it back.
    std::raise(SIGUSR2);
    QTRY_VERIFY(keyboard.isPlugged());
}

// One feature report at 3000 µs and one data report at 2000 µs must take at least 5000 µs
// together, which is 5,000,000 ns. A busy machine can only add to that, so there is no upper limit
// to check.
void tst_VirtualKeyboard::usbTimingModel()
{
    VirtualKeyboard keyboard;
    keyboard.setUsbTiming({ 3000, 2000 });
    Wire wire(keyboard);
    QVERIFY(wire.open());
    QElapsedTimer t;
    t.start();
    QCOMPARE(wire.sendFrame(QByteArray::fromHex("003000000000"
                                                "55aa00")),
        9);
    QCOMPARE(wire.writeChunk(chunk('\x01')), 65);
    QVERIFY(t.nsecsElapsed() >= 5'000'000); // a floor, never a ceiling
}

// Runs the tests with an event loop but no display, which the signal and plugging tests need for
// their waits.
QTEST_GUILESS_MAIN(tst_VirtualKeyboard)
#include "tst_virtualkeyboard.moc"
