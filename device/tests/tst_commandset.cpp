// SPDX-License-Identifier: GPL-3.0-or-later
// The 22 commands against the virtual keyboard: exact bytes on the wire, results, and what callers
// see when the link is busy or the transfer fails.
#include "linkfixture.h"
#include "q5protocol.h"

#include <QElapsedTimer>
#include <QtTest>

#include <functional>

using WireEvent = VirtualKeyboard::WireEvent;
// Issues one command and checks its results against the keyboard's memory.
using Exercise = std::function<void(Hid_Thread &, VirtualKeyboard &)>;

// Needed for a std::function in a Qt Test table, whose cells are QVariants.
Q_DECLARE_METATYPE(Exercise)

namespace {

// fromHex skips characters that are not hex digits, so a space in the text is mere grouping:
// "000f51354953 50c30f" gives the 9 bytes of a whole frame.
QByteArray frame(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// Copies count bytes starting at from; the two must stay within the array. Since count defaults to
// N, a start other than 0 needs its own count, as in bytes(matrix, 128, 128) for the second half
// of a key matrix.
template <size_t N> QByteArray bytes(const std::array<uchar, N> &a, size_t from = 0, size_t count = N)
{
    return QByteArray(reinterpret_cast<const char *>(a.data() + from), int(count));
}

// Busy: the command gives up waiting for the link and sends nothing. TransferFailed: it gets the
// link, but sending the frame fails.
enum class Cause { Busy, TransferFailed };

} // namespace

// Both are column types in the tables below, so they need a metatype as well.
Q_DECLARE_METATYPE(Cause)
Q_DECLARE_METATYPE(VirtualKeyboard::Faults)

class tst_CommandSet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a _data slot before its namesake and then calls the test once per row, so each
    // row gets a new Link and keyboard.
    void onTheWire_data();
    void onTheWire();
    void fwVersionMode_data();
    void fwVersionMode();
    void shorterReportLength();
    void failureOutcomes_data();
    void failureOutcomes();
    void partialBlockKeepsCallerBytes();
    void transferFaults_data();
    void transferFaults();
    void failedOpenEmptiesThePath();
    void unplugMidTransaction();
    void writesArriveInCallOrder();
    void writeDroppedWhenTransferOutlastsTheWait();
};

// One row per command, plus a second 21H. A frame is 9 bytes: report id 0, the opcode, then the
// arguments, mostly closed by 55 aa 00. The test loads distinctMemory() first, whose current
// profile is 2, so profile data is written to and read from profiles[2]. A QCOMPARE that fails
// inside a lambda leaves just that lambda; onTheWire() picks the failure up afterwards.
void tst_CommandSet::onTheWire_data()
{
    QTest::addColumn<Exercise>("exercise");
    QTest::addColumn<QByteArray>("expectedFrame");
    // Bytes moved after the frame, not counting report ids: 128 means two chunks of 64, and 0
    // means the command is the frame alone.
    QTest::addColumn<int>("dataLength");
    QTest::addColumn<bool>("reading");

    // Writing exercises wait for their transfer and check what the keyboard stored.
    QTest::newRow("02H") << Exercise([](Hid_Thread &h, VirtualKeyboard &k) {
        h.hid_02H_SetKeyboardoption(1, 2, 3);
        h.waitForWriteTransfer();
        QCOMPARE(bytes(k.memory().options), QByteArray::fromHex("010203"));
    })
                         << frame("000201020300"
                                  "55aa00")
                         << 0 << false;
    QTest::newRow("04H") << Exercise([](Hid_Thread &h, VirtualKeyboard &k) {
        h.hid_04H_SetButtonSensitivity(9);
        h.waitForWriteTransfer();
        QCOMPARE(k.memory().sensitivity, uchar(9));
    })
                         << frame("000409000000"
                                  "55aa00")
                         << 0 << false;
    // Seven arguments fill bytes 2 to 8, so this frame has no room for the 55 aa 00 ending.
    QTest::newRow("08H") << Exercise([](Hid_Thread &h, VirtualKeyboard &k) {
        h.hid_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7);
        h.waitForWriteTransfer();
        QCOMPARE(bytes(k.memory().profiles[2].ledType), QByteArray::fromHex("01020304050607"));
    }) << frame("000801020304050607")
                         << 0 << false;
    QTest::newRow("09H") << Exercise([](Hid_Thread &h, VirtualKeyboard &k) {
        h.hid_09H_StopMacroSending();
        h.waitForWriteTransfer();
        QCOMPARE(k.memory().stopMacroCount, 1);
    })
                         << frame("0009a55a0900"
                                  "55aa00")
                         << 0 << false;
    QTest::newRow("0CH") << Exercise([](Hid_Thread &h, VirtualKeyboard &k) {
        auto block = pattern(10);
        h.hid_0CH_SetKeyMatrix_1(block.data());
        block.fill(0); // the link copied it
        h.waitForWriteTransfer();
        QCOMPARE(bytes(k.memory().profiles[2].keyMatrix, 0, 128), bytes(pattern(10)));
        // The other half must still hold what distinctMemory() put there: 0CH covers bytes 0 to
        // 127 of the matrix, and 0DH the rest.
        QCOMPARE(bytes(k.memory().profiles[2].keyMatrix, 128, 128), bytes(pattern(2)));
    })
                         << frame("000c00000000"
                                  "55aa00")
                         << 128 << false;
    QTest::newRow("0DH") << Exercise([](Hid_Thread &h, VirtualKeyboard &k) {
        auto block = pattern(10);
        h.hid_0DH_SetKeyMatrix_2(block.data());
        h.waitForWriteTransfer();
        QCOMPARE(bytes(k.memory().profiles[2].keyMatrix, 0, 128), bytes(pattern(1)));
        QCOMPARE(bytes(k.memory().profiles[2].keyMatrix, 128, 128), bytes(pattern(10)));
    })
                         << frame("000d00000000"
                                  "55aa00")
                         << 128 << false;
    // Takes no arguments: the seven bytes after the opcode are fixed and fill the frame, again
    // without the usual ending.
    QTest::newRow("0FH") << Exercise([](Hid_Thread &h, VirtualKeyboard &k) {
        h.hid_0FH_SetISPBootLoader();
        h.waitForWriteTransfer();
        QCOMPARE(k.memory().bootLoaderCount, 1);
    }) << frame("000f51354953 50c30f")
                         << 0 << false;
    QTest::newRow("10H") << Exercise([](Hid_Thread &h, VirtualKeyboard &k) {
        auto block = pattern(10);
        // The slot number travels in byte 3 of the frame, not in byte 2 as the arguments of 04H
        // and 21H do. Slot 7 is not the one distinctMemory() fills, so the data cannot be there
        // beforehand.
        h.hid_10H_SetMacroKey(7, block.data());
        h.waitForWriteTransfer();
        QCOMPARE(bytes(k.memory().macros.at(7)), bytes(pattern(10)));
    })
                         << frame("001000070000"
                                  "55aa00")
                         << 128 << false;
    QTest::newRow("12H") << Exercise([](Hid_Thread &h, VirtualKeyboard &k) {
        auto block = pattern(10);
        h.hid_12H_SetUserPicture(3, 1, block.data());
        h.waitForWriteTransfer();
        // A picture is stored plane after plane in blocks of 128 bytes, so plane 1 starts at 1 *
        // 128. In the frame, the picture is byte 3 and the plane byte 4.
        QCOMPARE(bytes(k.memory().profiles[2].pictures[3], 128, 128), bytes(pattern(10)));
    })
                         << frame("001200030100"
                                  "55aa00")
                         << 128 << false;
    QTest::newRow("13H") << Exercise([](Hid_Thread &h, VirtualKeyboard &k) {
        h.hid_13H_SetRecoveryData();
        h.waitForWriteTransfer();
        QCOMPARE(k.memory().recoveryCount, 1);
    })
                         << frame("0013ff1f0000"
                                  "55aa00")
                         << 0 << false;
    QTest::newRow("21H") << Exercise([](Hid_Thread &h, VirtualKeyboard &k) {
        h.hid_21H_SetCurrentProfile(4);
        h.waitForWriteTransfer();
        QCOMPARE(k.memory().profile, uchar(4));
    })
                         << frame("002104000000"
                                  "55aa00")
                         << 0 << false;
    // Profile 2 is already current, yet the frame must still be sent. The lambda does not wait for
    // the transfer, so the wait in onTheWire() does.
    QTest::newRow("21H(2)") << Exercise(
        [](Hid_Thread &h, VirtualKeyboard &) { h.hid_21H_SetCurrentProfile(2); })
                            << frame("002102000000"
                                     "55aa00")
                            << 0 << false;
    QTest::newRow("30H") << Exercise([](Hid_Thread &h, VirtualKeyboard &k) {
        auto block = pattern(10);
        h.hid_30H_SetSevenColor(block.data());
        h.waitForWriteTransfer();
        // 30H takes 64 bytes: from the 128-byte pattern the first half is sent, as a single chunk.
        QCOMPARE(bytes(k.memory().profiles[2].sevenColor), bytes(pattern(10), 0, 64));
    })
                         << frame("003000000000"
                                  "55aa00")
                         << 64 << false;

    QTest::newRow("80H") << Exercise([](Hid_Thread &h, VirtualKeyboard &) {
        ushort version = 0;
        // Starts at 9, which is no valid result here, so the 3 must come from the reply: layout
        // byte 06 in distinctMemory() maps to mode 3.
        uchar mode = 9;
        h.hid_80H_GetFWVersion(version, mode);
        QCOMPARE(version, ushort(0x0105));
        QCOMPARE(mode, uchar(3));
    })
                         << frame("008000000000"
                                  "55aa00")
                         << 0 << true;
    QTest::newRow("82H") << Exercise([](Hid_Thread &h, VirtualKeyboard &) {
        uchar b1 = 0, b2 = 0, b3 = 0;
        h.hid_82H_GetKeyboardoption(b1, b2, b3);
        QCOMPARE(QList<int>({ b1, b2, b3 }), QList<int>({ 0x11, 0x22, 0x33 }));
    })
                         << frame("008200000000"
                                  "55aa00")
                         << 0 << true;
    QTest::newRow("84H") << Exercise([](Hid_Thread &h, VirtualKeyboard &) {
        uchar sens = 0;
        h.hid_84H_GetButtonSensitivity(sens);
        QCOMPARE(sens, uchar(0x44));
    })
                         << frame("008400000000"
                                  "55aa00")
                         << 0 << true;
    QTest::newRow("88H") << Exercise([](Hid_Thread &h, VirtualKeyboard &) {
        uchar v[7] = {};
        // The return value tells success apart from untouched arguments; all seven bytes are then
        // compared in order with the ledType of profile 2.
        QVERIFY(h.hid_88H_GetLEDType(v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
        QCOMPARE(QByteArray(reinterpret_cast<char *>(v), 7), QByteArray::fromHex("05100301 06a11b"));
    })
                         << frame("008800000000"
                                  "55aa00")
                         << 0 << true;
    QTest::newRow("8CH") << Exercise([](Hid_Thread &h, VirtualKeyboard &) {
        std::array<uchar, 128> block {};
        h.hid_8CH_GetKeyMatrix_1(block.data());
        // pattern(1) is the first half of the matrix and pattern(2) the second, so swapping 8CH
        // and 8DH would show.
        QCOMPARE(bytes(block), bytes(pattern(1)));
    })
                         << frame("008c00000000"
                                  "55aa00")
                         << 128 << true;
    QTest::newRow("8DH") << Exercise([](Hid_Thread &h, VirtualKeyboard &) {
        std::array<uchar, 128> block {};
        h.hid_8DH_GetKeyMatrix_2(block.data());
        QCOMPARE(bytes(block), bytes(pattern(2)));
    })
                         << frame("008d00000000"
                                  "55aa00")
                         << 128 << true;
    QTest::newRow("90H") << Exercise([](Hid_Thread &h, VirtualKeyboard &) {
        std::array<uchar, 128> block {};
        h.hid_90H_GetMacroKey(5, block.data());
        // Slot 5 is the one distinctMemory() fills with pattern(5).
        QCOMPARE(bytes(block), bytes(pattern(5)));
    })
                         << frame("009000050000"
                                  "55aa00")
                         << 128 << true;
    QTest::newRow("92H") << Exercise([](Hid_Thread &h, VirtualKeyboard &) {
        std::array<uchar, 128> block {};
        h.hid_92H_GetUserPicture(3, 1, block.data());
        // The mirror of the 12H row: plane 1 of picture 3 is bytes 128 to 255, where
        // distinctMemory() put pattern(4).
        QCOMPARE(bytes(block), bytes(pattern(4)));
    })
                         << frame("009200030100"
                                  "55aa00")
                         << 128 << true;
    QTest::newRow("A1H") << Exercise([](Hid_Thread &h, VirtualKeyboard &) {
        uchar profile = 0;
        h.hid_A1H_GetCurrentProfile(profile);
        QCOMPARE(profile, uchar(2));
    })
                         << frame("00a100000000"
                                  "55aa00")
                         << 0 << true;
    QTest::newRow("B0H") << Exercise([](Hid_Thread &h, VirtualKeyboard &) {
        std::array<uchar, 64> block {};
        QVERIFY(h.hid_B0H_GetSevenColor(block.data()));
        QCOMPARE(bytes(block), bytes(pattern(3), 0, 64));
    })
                         << frame("00b000000000"
                                  "55aa00")
                         << 64 << true;
}

// Runs one command against prepared memory and then takes the wire log apart: one frame, the
// chunks in the expected direction, and a close for each open.
void tst_CommandSet::onTheWire()
{
    QFETCH(Exercise, exercise);
    QFETCH(QByteArray, expectedFrame);
    QFETCH(int, dataLength);
    QFETCH(bool, reading);

    Link link;
    link.keyboard.setMemory(distinctMemory());
    // Taken back from the keyboard rather than built anew, so the comparison at the end is with
    // what it really held.
    const KeyboardMemory before = link.keyboard.memory();
    exercise(link.hid, link.keyboard);
    // A failed check inside the exercise does not end this function by itself; going on would add
    // follow-up errors that hide the first.
    if (QTest::currentTestFailed())
        return;
    link.hid.waitForWriteTransfer();

    const QList<WireEvent> frames = link.commandEvents("send_feature_report");
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].bytes.toHex(), expectedFrame.toHex());
    // The send reports the whole frame as accepted, report id included: 1 + 8 bytes.
    QCOMPARE(frames[0].result, 9);
    // A reading command fetches its reply as a feature report; a writing command must not ask for
    // one.
    QCOMPARE(link.commandEvents("get_feature_report").size(), reading ? 1 : 0);

    // 128 bytes give 2 chunks, 64 give 1, and 0 gives none, in which case the loop below does not
    // run.
    const int chunks = dataLength / 64;
    const QList<WireEvent> moved = link.commandEvents(reading ? "read_timeout" : "write");
    QCOMPARE(moved.size(), chunks);
    // No data may move the other way: a read writes no chunks and a write reads none.
    QCOMPARE(link.commandEvents(reading ? "write" : "read_timeout").size(), 0);
    // The block the writing rows with data send; reading rows do not use it.
    const auto sent = pattern(10);
    for (int i = 0; i < chunks; ++i) {
        if (reading) {
            QCOMPARE(moved[i].result, 64);
            // Each chunk read must carry the time-out, so a silent keyboard cannot block the link
            // for good.
            QCOMPARE(moved[i].timeoutMs, Hid_Thread::ChunkReadTimeoutMs);
        } else {
            // Report id first, then the chunk of the caller's block.
            QCOMPARE(moved[i].bytes.size(), 65);
            QCOMPARE(moved[i].bytes.at(0), '\0');
            // Chunk i starts at byte 64 * i of the block: for i = 1 that is bytes 64 to 127.
            QCOMPARE(moved[i].bytes.mid(1).toHex(), bytes(sent, size_t(64 * i), 64).toHex());
        }
    }

    // A read opens the interface three times before its data, a write twice; one more per chunk.
    const QString path = VirtualKeyboard::commandPath();
    // For 8CH with its 128 bytes that makes 3 + 2 = 5 opens, for 30H with 64 bytes 2 + 1 = 3.
    QCOMPARE(link.keyboard.openCount(path), (reading ? 3 : 2) + chunks);
    // As many closes as opens: no handle is left behind.
    QCOMPARE(link.commandEvents("close").size(), link.keyboard.openCount(path));
    QVERIFY(link.hid.isIdle());

    if (reading)
        QVERIFY(link.keyboard.memory() == before);
}

// The mode is looked up, not calculated: 01 gives 0 and 02 gives 1, but 06 gives 3 and FC gives 2.
// The row names show the version bytes 01 05 followed by the layout byte.
void tst_CommandSet::fwVersionMode_data()
{
    QTest::addColumn<int>("layoutByte");
    QTest::addColumn<int>("mode");
    QTest::newRow("01 05 06") << 0x06 << 3;
    QTest::newRow("01 05 01") << 0x01 << 0;
    QTest::newRow("01 05 02") << 0x02 << 1;
    QTest::newRow("01 05 fc") << 0xFC << 2;
}

void tst_CommandSet::fwVersionMode()
{
    QFETCH(int, layoutByte);
    QFETCH(int, mode);
    Link link;
    KeyboardMemory m = KeyboardMemory::factory();
    m.version = 0x0105;
    m.layout = uchar(layoutByte);
    link.keyboard.setMemory(m);
    ushort version = 0;
    // FF is none of the expected modes, so a result that was never written fails the comparison.
    uchar result = 0xFF;
    link.hid.hid_80H_GetFWVersion(version, result);
    QCOMPARE(version, ushort(0x0105));
    QCOMPARE(int(result), mode);
}

// The chunk size follows the device's report length, not a fixed 64: at 32 bytes the 64 colour
// bytes need two chunks each way.
void tst_CommandSet::shorterReportLength()
{
    VirtualKeyboard::Options options;
    options.reportLength = 32;
    Link link(options);
    auto block = pattern(20);
    link.hid.hid_30H_SetSevenColor(block.data());
    link.hid.waitForWriteTransfer();
    const QList<WireEvent> chunks = link.commandEvents("write");
    QCOMPARE(chunks.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // 32 data bytes plus the report id in front.
        QCOMPARE(chunks[i].bytes.size(), 33);
        QCOMPARE(chunks[i].bytes.mid(1), bytes(block, size_t(32 * i), 32));
    }
    // Memory was not replaced here, so the block lands in the factory memory's current profile, 0.
    QCOMPARE(bytes(link.keyboard.memory().profiles[0].sevenColor), bytes(block, 0, 64));

    // Reads the same block back through two short reports, which shows that they are joined in the
    // right order.
    std::array<uchar, 64> back {};
    QVERIFY(link.hid.hid_B0H_GetSevenColor(back.data()));
    QCOMPARE(bytes(back), bytes(block, 0, 64));
    QCOMPARE(link.commandEvents("read_timeout").size(), 2);
}

// Builds two rows per command, one for each Cause, so 22 commands give 44 rows. Out arguments
// start with recognisable values, because callers rely on keeping their own data when a read
// fails.
void tst_CommandSet::failureOutcomes_data()
{
    QTest::addColumn<Exercise>("exercise");
    QTest::addColumn<QString>("busyMessage");
    QTest::addColumn<Cause>("cause");

    // Each exercise checks the outcome for both causes, reading the cause from the keyboard's
    // state: held transfers mean the link is busy.
    struct Row {
        const char *name;
        const char *message;
        std::function<void(Hid_Thread &, Cause)> run;
    };
    // Adapts a plain writing call to the common signature; its outcome shows in the log and the
    // wire events, not in arguments.
    auto write
        = [](std::function<void(Hid_Thread &)> call) { return [call](Hid_Thread &h, Cause) { call(h); }; };
    // Hands the command a block of the caller's and requires it unchanged afterwards. For reads
    // this is the point: a failed 8CH must not leave zeros or part of a reply in it.
    auto block = [](auto call) {
        return [call](Hid_Thread &h, Cause) {
            auto mine = pattern(99);
            call(h, mine.data());
            QCOMPARE(bytes(mine), bytes(pattern(99)));
        };
    };
    const QList<Row> rows = {
        { "02H", "cmd Failed 02", write([](Hid_Thread &h) { h.hid_02H_SetKeyboardoption(1, 2, 3); }) },
        { "04H", "cmd Failed 04", write([](Hid_Thread &h) { h.hid_04H_SetButtonSensitivity(1); }) },
        { "08H", "cmd Failed 08", write([](Hid_Thread &h) { h.hid_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7); }) },
        { "09H", "cmd Failed 09", write([](Hid_Thread &h) { h.hid_09H_StopMacroSending(); }) },
        { "0CH", "cmd Failed 0C", block([](Hid_Thread &h, uchar *b) { h.hid_0CH_SetKeyMatrix_1(b); }) },
        { "0DH", "cmd Failed 0D", block([](Hid_Thread &h, uchar *b) { h.hid_0DH_SetKeyMatrix_2(b); }) },
        { "0FH", "cmd Failed 0F", write([](Hid_Thread &h) { h.hid_0FH_SetISPBootLoader(); }) },
        { "10H", "cmd Failed 10", block([](Hid_Thread &h, uchar *b) { h.hid_10H_SetMacroKey(1, b); }) },
        { "12H", "cmd Failed 12", block([](Hid_Thread &h, uchar *b) { h.hid_12H_SetUserPicture(0, 0, b); }) },
        { "13H", "cmd Failed 13", write([](Hid_Thread &h) { h.hid_13H_SetRecoveryData(); }) },
        { "21H", "cmd Failed 21", write([](Hid_Thread &h) { h.hid_21H_SetCurrentProfile(1); }) },
        { "30H", "cmd Failed 30", block([](Hid_Thread &h, uchar *b) { h.hid_30H_SetSevenColor(b); }) },
        { "80H", "cmd Failed",
            [](Hid_Thread &h, Cause) {
                ushort version = 0x7777;
                uchar mode = 0x77;
                h.hid_80H_GetFWVersion(version, mode);
                // Neither value may change alone: version and mode both keep what the caller had.
                QCOMPARE(version, ushort(0x7777));
                QCOMPARE(mode, uchar(0x77));
            } },
        { "82H", "cmd Failed",
            [](Hid_Thread &h, Cause) {
                uchar b1 = 7, b2 = 8, b3 = 9;
                h.hid_82H_GetKeyboardoption(b1, b2, b3);
                QCOMPARE(QList<int>({ b1, b2, b3 }), QList<int>({ 7, 8, 9 }));
            } },
        { "84H", "cmd Failed",
            [](Hid_Thread &h, Cause) {
                uchar sens = 0x66;
                h.hid_84H_GetButtonSensitivity(sens);
                QCOMPARE(sens, uchar(0x66));
            } },
        { "88H", "cmd Failed",
            [](Hid_Thread &h, Cause) {
                uchar v[7] = { 9, 8, 7, 6, 5, 4, 3 };
                // 88H and B0H also return a bool, which must be false for both causes.
                QVERIFY(!h.hid_88H_GetLEDType(v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
                QCOMPARE(QByteArray(reinterpret_cast<char *>(v), 7), QByteArray::fromHex("09080706050403"));
            } },
        { "8CH", "cmd Failed", block([](Hid_Thread &h, uchar *b) { h.hid_8CH_GetKeyMatrix_1(b); }) },
        { "8DH", "cmd Failed", block([](Hid_Thread &h, uchar *b) { h.hid_8DH_GetKeyMatrix_2(b); }) },
        { "90H", "cmd Failed", block([](Hid_Thread &h, uchar *b) { h.hid_90H_GetMacroKey(1, b); }) },
        { "92H", "cmd Failed", block([](Hid_Thread &h, uchar *b) { h.hid_92H_GetUserPicture(0, 0, b); }) },
        { "A1H", "cmd Failed",
            [](Hid_Thread &h, Cause cause) {
                uchar profile = 5;
                h.hid_A1H_GetCurrentProfile(profile);
                // A failed transfer hands back the pre-fill, which is the frame: profile 0.
                QCOMPARE(profile, uchar(cause == Cause::Busy ? 5 : 0));
            } },
        { "B0H", "cmd Failed",
            [](Hid_Thread &h, Cause) {
                auto mine = pattern(99);
                QVERIFY(!h.hid_B0H_GetSevenColor(mine.data()));
                QCOMPARE(bytes(mine), bytes(pattern(99)));
            } },
    };
    for (const Row &row : rows) {
        for (const Cause cause : { Cause::Busy, Cause::TransferFailed }) {
            const QByteArray tag = QByteArray(row.name) + (cause == Cause::Busy ? " busy" : " failed");
            // The function is copied into the lambda because rows is local and gone by the time
            // the test runs.
            QTest::newRow(tag.constData())
                << Exercise([run = row.run, cause](Hid_Thread &h, VirtualKeyboard &) { run(h, cause); })
                << QString::fromLatin1(row.message) << cause;
        }
    }
}

// Puts the link into one of two bad states, runs the command, and checks what was logged, sent and
// stored. The keyboard must be released before the final wait, or the held 21H would never end.
void tst_CommandSet::failureOutcomes()
{
    QFETCH(Exercise, exercise);
    QFETCH(QString, busyMessage);
    QFETCH(Cause, cause);

    Link link;
    // Two passes instead of the default keep the busy rows short.
    link.hid.setIdleWaitPasses(2);
    // Compared again in the failed-transfer case, where no command may have changed the keyboard.
    const KeyboardMemory before = link.keyboard.memory();
    MessageLog messages;
    if (cause == Cause::Busy) {
        // A transfer that does not end keeps the flag.
        link.keyboard.holdTransfers();
        link.hid.hid_21H_SetCurrentProfile(0);
        QVERIFY(!link.hid.isIdle());
    } else {
        VirtualKeyboard::Faults faults;
        faults.failSendFeature = true;
        link.keyboard.setFaults(faults);
    }

    exercise(link.hid, link.keyboard);
    // A write returns at once and waits behind the held transfer until it is dropped.
    if (cause == Cause::Busy)
        QTRY_VERIFY(!link.hid.hasQueuedCommands());
    // An early return must let go of the held transfer too, because Link's destructor shuts the
    // link down next.
    if (QTest::currentTestFailed()) {
        link.keyboard.releaseTransfers();
        return;
    }
    link.keyboard.releaseTransfers();
    link.hid.waitForWriteTransfer();

    if (cause == Cause::Busy) {
        // Exactly once: neither silent nor repeated for each pass of the wait.
        QCOMPARE(messages.count(busyMessage), 1);
        // Only the held 21H reached the keyboard.
        const QList<WireEvent> frames = link.commandEvents("send_feature_report");
        // The command that was given up must not follow after the release, so the frame of the 21H
        // stays alone.
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].bytes.toHex(),
            QByteArray("002100000000"
                       "55aa00"));
    } else {
        // "cmd Failed" is kept for a busy link. A transfer that fails logs nothing, so its caller
        // learns of it from the results or from commandFinished.
        QCOMPARE(messages.messages(), QStringList());
        QVERIFY(link.keyboard.memory() == before);
    }
    QVERIFY(link.hid.isIdle());
}

// A block read is copied to the caller chunk by chunk, so a failure half way leaves the chunks
// that arrived in front of the caller's own bytes.
void tst_CommandSet::partialBlockKeepsCallerBytes()
{
    Link link;
    link.keyboard.setMemory(distinctMemory());
    VirtualKeyboard::Faults faults;
    // Counts from 0: the first chunk arrives and the second fails.
    faults.failChunkRead = 1;
    link.keyboard.setFaults(faults);
    auto mine = pattern(99);
    link.hid.hid_8CH_GetKeyMatrix_1(mine.data());
    // Bytes 0 to 63 are the keyboard's, 64 to 127 still the caller's pattern(99).
    QCOMPARE(bytes(mine, 0, 64), bytes(pattern(1), 0, 64));
    QCOMPARE(bytes(mine, 64, 64), bytes(pattern(99), 64, 64));
    QVERIFY(link.hid.isIdle());

    // A short report is a failure, not a chunk of zeros.
    faults = {};
    // 10 bytes arrive where a full chunk has 64.
    faults.shortReadBytes = 10;
    link.keyboard.setFaults(faults);
    std::array<uchar, 64> colours {};
    QVERIFY(!link.hid.hid_B0H_GetSevenColor(colours.data()));
    QVERIFY(link.hid.isIdle());
}

// One fault per row. A chunksWritten of 0 makes the test use a read, anything above it a write
// with that many attempts in the log.
void tst_CommandSet::transferFaults_data()
{
    QTest::addColumn<VirtualKeyboard::Faults>("faults");
    QTest::addColumn<int>("chunksWritten");
    VirtualKeyboard::Faults f;
    f.failGetFeature = true;
    QTest::newRow("response refused") << f << 0;
    // Cleared between rows, or the faults would add up and a row would no longer test its own.
    f = {};
    f.silentChunkReads = true; // the keyboard never answers: bounded by the chunk time-out
    QTest::newRow("chunk never arrives") << f << 0;
    f = {};
    f.failChunkWrite = 1;
    // Two, because the refused attempt is logged as well: chunk 0 goes through and chunk 1 returns
    // -1.
    QTest::newRow("second chunk refused") << f << 2;
}

// After a fault in the middle of a transfer, the link must be idle again, with its handles closed
// and no half-finished data on either side.
void tst_CommandSet::transferFaults()
{
    QFETCH(VirtualKeyboard::Faults, faults);
    QFETCH(int, chunksWritten);
    Link link;
    link.keyboard.setFaults(faults);
    if (chunksWritten > 0) {
        auto block = pattern(50);
        link.hid.hid_0CH_SetKeyMatrix_1(block.data());
        link.hid.waitForWriteTransfer();
        QCOMPARE(link.commandEvents("write").size(), chunksWritten);
        QCOMPARE(link.commandEvents("write").last().result, -1);
        // Half a block is not stored.
        QCOMPARE(bytes(link.keyboard.memory().profiles[0].keyMatrix, 0, 128), QByteArray(128, '\0'));
    } else {
        auto mine = pattern(99);
        QVERIFY(!link.hid.hid_B0H_GetSevenColor(mine.data()));
        QCOMPARE(bytes(mine), bytes(pattern(99)));
    }
    QVERIFY(link.hid.isIdle());
    const QString path = VirtualKeyboard::commandPath();
    // The error paths have to close what they opened too, just as a successful transfer does.
    QCOMPARE(link.commandEvents("close").size(), link.keyboard.openCount(path));
}

// A device that cannot be opened is given up at once: the link forgets its command path, so later
// commands do not touch it until replaceDevices() supplies the path again.
void tst_CommandSet::failedOpenEmptiesThePath()
{
    Link link;
    VirtualKeyboard::Faults faults;
    faults.failCommandOpen = true;
    link.keyboard.setFaults(faults);
    link.hid.hid_21H_SetCurrentProfile(3);
    link.hid.waitForWriteTransfer();
    QVERIFY(link.hid.isIdle());
    QCOMPARE(link.hid.devices().value(0).commandPath, QString());
    // Only the command interface failed, so the notification path stays.
    QCOMPARE(link.hid.devices().value(0).notificationPath, VirtualKeyboard::notificationPath());

    // The keyboard would answer again, but the link no longer tries until the next device check.
    link.keyboard.setFaults({});
    // Emptied so that a single call made by the next command would show.
    link.keyboard.clearWireLog();
    uchar profile = 9;
    link.hid.hid_A1H_GetCurrentProfile(profile);
    // The 9 is overwritten although nothing was sent: without a path the read ends like a failed
    // transfer and hands back the profile 0 of its pre-fill.
    QCOMPARE(profile, uchar(0));
    QCOMPARE(link.keyboard.wireLog().size(), 0);
    QVERIFY(link.hid.isIdle());

    link.hid.replaceDevices({ VirtualKeyboard::description() });
    // Stopped again after replaceDevices(), as Link's constructor does, to keep the listener out
    // of this test.
    link.hid.stopListener();
    link.hid.hid_A1H_GetCurrentProfile(profile);
    QCOMPARE(profile, uchar(0));
    // This is the check that the open worked. The profile cannot tell: 0 is the factory value, but
    // also what a failed transfer hands back.
    QCOMPARE(link.hid.devices().value(0).commandPath, VirtualKeyboard::commandPath());
}

// The keyboard disappears between the frame and its data. The link must end the transfer, store
// nothing, and find the device gone at the next command.
void tst_CommandSet::unplugMidTransaction()
{
    Link link;
    // Set up before the fault, so the signal cannot be missed.
    QSignalSpy changes(link.keyboard.changeSource(), &DeviceChangeSource::deviceChanged);
    VirtualKeyboard::Faults faults;
    faults.unplugAfterCalls = 4; // test open, open, frame, chunk open; gone at the chunk
    link.keyboard.setFaults(faults);
    auto block = pattern(30);
    link.hid.hid_0CH_SetKeyMatrix_1(block.data());
    link.hid.waitForWriteTransfer();
    QVERIFY(link.hid.isIdle());
    // The matrix needs two chunks, but after the first fails the second is not tried.
    QCOMPARE(link.commandEvents("write").size(), 1);
    QCOMPARE(link.commandEvents("write").first().result, -1);
    QCOMPARE(bytes(link.keyboard.memory().profiles[0].keyMatrix, 0, 128), QByteArray(128, '\0'));
    // Waits in the event loop for the signal, and expects one for the unplugging, not one per
    // failed call.
    QTRY_COMPARE(changes.size(), 1);

    // The next command finds the keyboard gone: the open fails and empties the path.
    uchar profile = 4;
    link.hid.hid_A1H_GetCurrentProfile(profile);
    QCOMPARE(profile, uchar(0));
    // Losing the device during a transfer does not empty the path; the failed open does.
    QCOMPARE(link.hid.devices().value(0).commandPath, QString());
    QVERIFY(link.hid.isIdle());
}

// Three writes issued back to back must not overtake each other, even though each call returns
// before its transfer ends.
void tst_CommandSet::writesArriveInCallOrder()
{
    Link link;
    VirtualKeyboard::Faults faults;
    faults.callDelayMs = 5; // each transfer still runs when the next command is issued
    link.keyboard.setFaults(faults);
    auto first = pattern(40), second = pattern(41);
    link.hid.hid_0CH_SetKeyMatrix_1(first.data());
    link.hid.hid_0DH_SetKeyMatrix_2(second.data());
    link.hid.hid_21H_SetCurrentProfile(1);
    link.hid.waitForWriteTransfer();

    QByteArrayList opcodes;
    // Byte 1 of the frame is the opcode, after the report id.
    for (const WireEvent &e : link.commandEvents("send_feature_report"))
        opcodes.append(e.bytes.mid(1, 1).toHex());
    QCOMPARE(opcodes, QByteArrayList({ "0c", "0d", "21" }));
    // Order shows in the memory too: both halves are in profile 0 because 21H ran last. Had it
    // come first, they would be in profile 1.
    const ProfileMemory p0 = link.keyboard.memory().profiles[0];
    QCOMPARE(bytes(p0.keyMatrix, 0, 128), bytes(first));
    QCOMPARE(bytes(p0.keyMatrix, 128, 128), bytes(second));
    QCOMPARE(link.keyboard.memory().profile, uchar(1));
}

// Uses the link's default limit, unlike the tests that shorten it with setIdleWaitPasses().
void tst_CommandSet::writeDroppedWhenTransferOutlastsTheWait()
{
    Link link;
    MessageLog messages;
    link.keyboard.holdTransfers();
    link.hid.hid_21H_SetCurrentProfile(1);
    QElapsedTimer waited;
    waited.start();
    link.hid.hid_04H_SetButtonSensitivity(7); // returns at once, then waits the full limit in vain
    // Seen before any event is handled: the write is queued, not refused on the spot.
    QVERIFY(link.hid.hasQueuedCommands());
    // The explicit ten seconds replace the five-second default of QTRY_COMPARE, to leave room for
    // the full limit.
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(QStringLiteral("cmd Failed 04")), 1, 10000);
    // Not given up early: the default passes times the length of a pass must have gone by.
    QVERIFY(waited.elapsed() >= Hid_Thread::WaitForIdlePasses * Hid_Thread::WaitForIdlePassMs);

    link.keyboard.releaseTransfers();
    link.hid.waitForWriteTransfer();
    // The release frees the link, but the dropped 04H is not sent late: one frame, the new
    // profile, and the factory sensitivity.
    QCOMPARE(link.commandEvents("send_feature_report").size(), 1);
    QCOMPARE(link.keyboard.memory().profile, uchar(1));
    QCOMPARE(link.keyboard.memory().sensitivity, KeyboardMemory::factory().sensitivity);
    QVERIFY(link.hid.isIdle());
}

QTEST_GUILESS_MAIN(tst_CommandSet)
#include "tst_commandset.moc"
