// SPDX-License-Identifier: GPL-3.0-or-later
// The link's copy of the keyboard answers what a real read of the keyboard answers, after writes,
// reads, profile switches and the keyboard's own notifications; what it never learnt it does not
// pretend to know.
#include "linkfixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace q5protocol;
using Steps = std::function<void(Link &)>;

Q_DECLARE_METATYPE(Steps)

namespace {

struct Query {
    uchar opcode;
    uchar param1 = 0;
    uchar param2 = 0;
};

// Every part a reading command answers.
const QList<Query> everyPart = {
    { GetFwVersion },
    { GetKeyboardOption },
    { GetButtonSensitivity },
    { GetCurrentProfile },
    { GetLedType },
    { GetKeyMatrix1 },
    { GetKeyMatrix2 },
    { GetSevenColor },
    { GetUserPicture, 3, 1 },
    { GetUserPicture, 0, 0 },
    { GetMacroKey, 5 },
};

QByteArray name(const Query &q)
{
    return QByteArray::number(q.opcode, 16) + '/' + QByteArray::number(q.param1) + '/'
        + QByteArray::number(q.param2);
}

// The meaningful bytes of an answer: the result bytes of the response frame, or the block.
QByteArray meaningful(const Query &q, const DeviceCommand::Frame &response, const uchar *block, int length)
{
    const char *r = reinterpret_cast<const char *>(response.data() + 2);
    switch (q.opcode) {
    case GetFwVersion:
        return QByteArray(r, 3);
    case GetKeyboardOption:
        return QByteArray(r, 3);
    case GetButtonSensitivity:
    case GetCurrentProfile:
        return QByteArray(r, 1);
    case GetLedType:
        return QByteArray(r, 7);
    default:
        return QByteArray(reinterpret_cast<const char *>(block), length);
    }
}

int blockLength(uchar opcode)
{
    return opcode == GetSevenColor ? 64 : opcode >= GetKeyMatrix1 && opcode <= GetUserPicture ? 128 : 0;
}

// What the keyboard answers now, through the blocking reading slots.
QByteArray realAnswer(Hid_Thread &hid, const Query &q)
{
    DeviceCommand::Frame response {};
    std::array<uchar, 128> block {};
    uchar *r = response.data() + 2;
    switch (q.opcode) {
    case GetFwVersion: {
        ushort version = 0;
        uchar mode = 0;
        hid.hid_80H_GetFWVersion(version, mode);
        // The layout byte is not returned whole; compare what the slot derives from it.
        return QByteArray::number(version) + '/' + QByteArray::number(mode);
    }
    case GetKeyboardOption:
        hid.hid_82H_GetKeyboardoption(r[0], r[1], r[2]);
        break;
    case GetButtonSensitivity:
        hid.hid_84H_GetButtonSensitivity(r[0]);
        break;
    case GetCurrentProfile:
        hid.hid_A1H_GetCurrentProfile(r[0]);
        break;
    case GetLedType:
        hid.hid_88H_GetLEDType(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
        break;
    case GetKeyMatrix1:
        hid.hid_8CH_GetKeyMatrix_1(block.data());
        break;
    case GetKeyMatrix2:
        hid.hid_8DH_GetKeyMatrix_2(block.data());
        break;
    case GetSevenColor:
        hid.hid_B0H_GetSevenColor(block.data());
        break;
    case GetUserPicture:
        hid.hid_92H_GetUserPicture(q.param1, q.param2, block.data());
        break;
    case GetMacroKey:
        hid.hid_90H_GetMacroKey(q.param1, block.data());
        break;
    }
    return meaningful(q, response, block.data(), blockLength(q.opcode));
}

// What the copy answers, or nothing when it does not know.
QByteArray copiedAnswer(const KeyboardMirror &mirror, const Query &q)
{
    DeviceCommand::Frame response {};
    std::array<uchar, 128> block {};
    if (!mirror.answer(q.opcode, q.param1, q.param2, response, block.data()))
        return QByteArray();
    if (q.opcode == GetFwVersion) {
        ushort version = 0;
        uchar layout = 0;
        mirror.firmwareVersion(version, layout);
        return QByteArray::number(version) + '/' + QByteArray::number((layout >> 1) & 3);
    }
    return meaningful(q, response, block.data(), blockLength(q.opcode));
}

void readEverything(Link &l)
{
    for (const Query &q : everyPart)
        l.hid.requestRead(q.opcode, q.param1, q.param2);
}

} // namespace

class tst_KeyboardMirror : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyAnswersAsTheKeyboardDoes_data();
    void copyAnswersAsTheKeyboardDoes();
    void unknownUntilLearnt();
};

void tst_KeyboardMirror::copyAnswersAsTheKeyboardDoes_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("known"); // how many parts of everyPart the copy must know

    auto block = pattern(77);
    QTest::newRow("everything read once") << Steps(readEverything) << int(everyPart.size());
    QTest::newRow("writes after the reads") << Steps([block](Link &l) mutable {
        readEverything(l);
        l.hid.hid_02H_SetKeyboardoption(7, 8, 9);
        l.hid.hid_04H_SetButtonSensitivity(3);
        l.hid.hid_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7);
        l.hid.hid_0CH_SetKeyMatrix_1(block.data());
        l.hid.hid_12H_SetUserPicture(3, 1, block.data());
        l.hid.hid_30H_SetSevenColor(block.data());
        l.hid.hid_10H_SetMacroKey(5, block.data());
    }) << int(everyPart.size());
    QTest::newRow("writes only, profile read") << Steps([block](Link &l) mutable {
        l.hid.requestRead(GetCurrentProfile);
        l.hid.hid_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7);
        l.hid.hid_0DH_SetKeyMatrix_2(block.data());
        l.hid.hid_12H_SetUserPicture(0, 0, block.data());
    }) << 4;
    QTest::newRow("switch to another profile") << Steps([block](Link &l) mutable {
        readEverything(l);
        l.hid.hid_21H_SetCurrentProfile(1);
        l.hid.hid_30H_SetSevenColor(block.data());
    }) << 6; // version, options, sensitivity, profile, macro and the palette sent after the switch
    QTest::newRow("and back again") << Steps([block](Link &l) mutable {
        readEverything(l);
        l.hid.hid_21H_SetCurrentProfile(1);
        l.hid.hid_21H_SetCurrentProfile(2);
    }) << int(everyPart.size());
    QTest::newRow("lighting key on the keyboard") << Steps([](Link &l) {
        readEverything(l);
        l.hid.waitForWriteTransfer();
        NotificationSink sink(l.hid);
        l.hid.swichCurDevice(0);
        QMetaObject::invokeMethod(&l.keyboard, "pressLightingKey");
        QTRY_COMPARE(sink.received.size(), 1);
    }) << int(everyPart.size());
}

void tst_KeyboardMirror::copyAnswersAsTheKeyboardDoes()
{
    QFETCH(Steps, steps);
    QFETCH(int, known);
    Link link;
    link.keyboard.setMemory(distinctMemory());
    steps(link);
    // Asked before the queued commands are through, the copy already holds what their writes
    // leave; the answers of reads count once they are in.
    const KeyboardMirror early = link.hid.mirror();
    link.hid.waitForWriteTransfer();
    const KeyboardMirror copy = link.hid.mirror();
    int knew = 0;
    for (const Query &q : everyPart) {
        const QByteArray copied = copiedAnswer(copy, q);
        if (copied.isEmpty())
            continue;
        ++knew;
        const QByteArray real = realAnswer(link.hid, q);
        QVERIFY2(copied == real, name(q).constData());
        const QByteArray before = copiedAnswer(early, q);
        QVERIFY2(before.isEmpty() || before == real, name(q).constData());
    }
    QCOMPARE(knew, known);
}

void tst_KeyboardMirror::unknownUntilLearnt()
{
    Link link;
    link.keyboard.setMemory(distinctMemory());
    for (const Query &q : everyPart)
        QVERIFY2(copiedAnswer(link.hid.mirror(), q).isEmpty(), name(q).constData());

    // A failed read forgets; a device check that finds no keyboard forgets everything.
    link.hid.requestRead(GetButtonSensitivity);
    link.hid.requestRead(GetFwVersion);
    link.hid.waitForWriteTransfer();
    QVERIFY(!copiedAnswer(link.hid.mirror(), { GetButtonSensitivity }).isEmpty());
    VirtualKeyboard::Faults faults;
    faults.failGetFeature = true;
    link.keyboard.setFaults(faults);
    link.hid.requestRead(GetButtonSensitivity);
    link.hid.waitForWriteTransfer();
    QVERIFY(copiedAnswer(link.hid.mirror(), { GetButtonSensitivity }).isEmpty());
    QVERIFY(!copiedAnswer(link.hid.mirror(), { GetFwVersion }).isEmpty());
    link.keyboard.setPlugged(false);
    link.hid.replaceDevices({ VirtualKeyboard::description() });
    QVERIFY(copiedAnswer(link.hid.mirror(), { GetFwVersion }).isEmpty());
}

QTEST_GUILESS_MAIN(tst_KeyboardMirror)
#include "tst_keyboardmirror.moc"
