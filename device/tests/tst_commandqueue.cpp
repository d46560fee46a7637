// SPDX-License-Identifier: GPL-3.0-or-later
// Commands issued while another waits for the link: queued in call order, no event handled while
// one waits; queued uploads of one block sent once; every command's outcome reported.
#include "linkfixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <thread>

using WireEvent = VirtualKeyboard::WireEvent;
using Issue = std::function<void(Link &)>;
using Outcomes = QList<QPair<int, CommandResult>>; // opcode, result, in issue order

// Qt Test stores table cells as QVariant, so the callable needs a metatype before addColumn and
// QFETCH can carry it.
Q_DECLARE_METATYPE(Issue)

namespace {

// One value throughout lets the first data byte, which sent() prints, identify the whole block.
std::array<uchar, 128> filled(uchar value)
{
    std::array<uchar, 128> block {};
    block.fill(value);
    return block;
}

// "opcode:first data byte" of every command frame sent, the data byte from the block that followed.
QByteArrayList sent(const Link &link)
{
    QByteArrayList out;
    const QByteArray path = VirtualKeyboard::commandPath().toLatin1();
    const QList<WireEvent> log = link.keyboard.wireLog();
    for (int i = 0; i < log.size(); ++i) {
        const WireEvent &e = log[i];
        if (e.path != path || e.function != "send_feature_report")
            continue;
        // Byte 0 of a frame is the report id, so the opcode is byte 1.
        QByteArray entry = e.bytes.mid(1, 1).toHex();
        // The search ends at the next frame, so a command without data gets no suffix. The first
        // chunk is enough: a 128-byte 0CH block of 2A goes out in two writes but gives one entry,
        // "0c:2a".
        for (int j = i + 1; j < log.size() && log[j].function != "send_feature_report"; ++j) {
            if (log[j].function == "write") {
                entry += ':' + log[j].bytes.mid(1, 1).toHex();
                break;
            }
        }
        out << entry;
    }
    return out;
}

} // namespace

class tst_CommandQueue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A queued connection can carry CommandResult, an argument of commandFinished, once the type
    // is registered.
    void initTestCase() { qRegisterMetaType<CommandResult>(); }
    void noEventIsHandledWhileACommandWaits();
    void commandsOfAnotherHandlerComeAfterAGroup();
    void commandsBehindAStuckTransferDroppedWithinOneLimit();
    void queuedUploadsOfOneBlockSentOnce_data();
    void queuedUploadsOfOneBlockSentOnce();
    void outcomesReported_data();
    void outcomesReported();
};

void tst_CommandQueue::noEventIsHandledWhileACommandWaits()
{
    Link link;
    link.keyboard.holdTransfers();
    link.hid.hid_21H_SetCurrentProfile(1); // held on the pump's thread
    bool handled = false;
    // A zero timer fires as soon as this thread processes events, so the flag reveals an event
    // loop run by a waiting command.
    QTimer::singleShot(0, [&] { handled = true; });
    auto matrix = filled(0x2A);
    // Writes return at once however long the link is taken.
    link.hid.hid_04H_SetButtonSensitivity(9);
    link.hid.hid_0CH_SetKeyMatrix_1(matrix.data());
    QVERIFY(link.hid.hasQueuedCommands());
    // A read needs its answer: it waits for the ones ahead of it and then itself, handling no
    // events meanwhile, so the release comes from another thread.
    std::thread release([&] {
        QThread::msleep(30);
        link.keyboard.releaseTransfers();
    });
    // Starts at a value the keyboard would not return here, so the 1 expected below must have come
    // from the answer.
    uchar profile = 0xFF;
    link.hid.hid_A1H_GetCurrentProfile(profile);
    // Joined before the first check that can return early: destroying a thread that is still
    // joinable ends the program.
    release.join();
    QVERIFY(!handled);
    link.hid.hid_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7);
    link.hid.waitForWriteTransfer();
    QVERIFY(!handled);

    // The read comes fourth although it is the one that blocked: it did not overtake the two
    // queued writes.
    QCOMPARE(sent(link), QByteArrayList({ "21", "04", "0c:2a", "a1", "08" }));
    QCOMPARE(profile, uchar(1));
    const KeyboardMemory m = link.keyboard.memory();
    QCOMPARE(m.sensitivity, uchar(9));
    // Index 1, because the held 21H came first and had switched the profile by the time the matrix
    // and the LED type arrived.
    QCOMPARE(m.profiles[1].keyMatrix[0], uchar(0x2A));
    QCOMPARE(m.profiles[1].ledType[6], uchar(7));
    QVERIFY(link.hid.isIdle());
    QVERIFY(!link.hid.hasQueuedCommands());
    // The timer was pending all along: it fires now that QTRY_VERIFY runs the event loop, so the
    // earlier checks were not passing for want of a timer.
    QTRY_VERIFY(handled);
}

void tst_CommandQueue::commandsOfAnotherHandlerComeAfterAGroup()
{
    Link link;
    auto first = filled(1), second = filled(2);
    // Due before the group starts, so the handler would get in between the two uploads if queueing
    // or sending the group handled events.
    QTimer::singleShot(0, [&] { link.hid.hid_02H_SetKeyboardoption(9, 9, 9); });
    {
        const Hid_Thread::CommandGroup group(&link.hid);
        link.hid.hid_0CH_SetKeyMatrix_1(first.data());
        link.hid.hid_0DH_SetKeyMatrix_2(second.data());
    }
    const QByteArrayList inOrder { "0c:01", "0d:02", "02" };
    QTRY_COMPARE(sent(link), inOrder); // the handler runs once this test handles events
    // The last entry appears in the log when the frame is sent, which can be before the transfer
    // is over, so the stored options are read after this wait.
    link.hid.waitForWriteTransfer();
    QCOMPARE(link.keyboard.memory().options[0], uchar(9));
}

void tst_CommandQueue::commandsBehindAStuckTransferDroppedWithinOneLimit()
{
    Link link;
    MessageLog messages;
    constexpr int passes = 25;
    constexpr qint64 limitMs = passes * Hid_Thread::WaitForIdlePassMs;
    // Lowers the limit for this link, so the test need not sit through the default number of
    // passes.
    link.hid.setIdleWaitPasses(passes);
    link.keyboard.holdTransfers();
    link.hid.hid_21H_SetCurrentProfile(1);
    QElapsedTimer waited;
    waited.start();
    {
        // The group's end at the closing brace hands over the five commands together, behind the
        // 21H that still holds the link.
        const Hid_Thread::CommandGroup group(&link.hid);
        link.hid.hid_04H_SetButtonSensitivity(3);
        link.hid.hid_02H_SetKeyboardoption(1, 2, 3);
        link.hid.hid_09H_StopMacroSending();
        link.hid.hid_13H_SetRecoveryData();
        link.hid.hid_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7);
    }
    // Each waited for the link the stuck transfer kept, not one full limit after the other.
    QTRY_VERIFY(!link.hid.hasQueuedCommands());
    // Taken before the release, so the time the held transfer needs to finish is not counted.
    const qint64 elapsed = waited.elapsed();
    link.keyboard.releaseTransfers();
    link.hid.waitForWriteTransfer();

    // Lower bound: the queue may not empty before the limit has passed, or commands would be given
    // up too early.
    QVERIFY(elapsed >= limitMs);
    QVERIFY2(elapsed < 10 * limitMs, qPrintable(QString::number(elapsed)));
    for (const char *opcode : { "04", "02", "09", "13", "08" })
        QCOMPARE(messages.count(QStringLiteral("cmd Failed ") + QLatin1String(opcode)), 1);
    // Dropped commands must not be sent once the link is free again; the 21H had its frame out
    // already.
    QCOMPARE(sent(link), QByteArrayList { "21" });
}

void tst_CommandQueue::queuedUploadsOfOneBlockSentOnce_data()
{
    QTest::addColumn<Issue>("issue");
    QTest::addColumn<QByteArrayList>("wire");
    QTest::addColumn<QByteArray>("profile0Plane0"); // first byte of picture 0, plane 0, per profile
    QTest::addColumn<QByteArray>("profile1Plane0");

    // The block dies when this lambda returns, while the command may still be queued. That works
    // because the link takes its own copy.
    const auto plane = [](Link &l, uchar index, uchar colour, uchar value) {
        auto block = filled(value);
        l.hid.hid_12H_SetUserPicture(index, colour, block.data());
    };
    // The first upload would be overwritten at once, so B2 alone goes out. Profile 1 is never
    // selected and keeps its zero.
    QTest::newRow("same plane twice") << Issue([=](Link &l) {
        plane(l, 0, 0, 0xA1);
        plane(l, 0, 0, 0xB2);
    }) << QByteArrayList { "12:b2" } << QByteArray("b2")
                                      << QByteArray("00");
    // The newer upload keeps its own place in the queue instead of taking over the older one's: A1
    // vanishes from the front and B2 goes last. Another colour plane or another picture counts as
    // a different block.
    QTest::newRow("other blocks between") << Issue([=](Link &l) {
        plane(l, 0, 0, 0xA1);
        plane(l, 0, 1, 0xC3);
        plane(l, 1, 0, 0xD4);
        plane(l, 0, 0, 0xB2);
    }) << QByteArrayList { "12:c3", "12:d4", "12:b2" }
                                          << QByteArray("b2") << QByteArray("00");
    // An upload lands in the profile current at that moment, so the same plane before and after a
    // 21H is two different targets. Dropping A1 here would leave profile 0 without its picture.
    QTest::newRow("profile switch between") << Issue([=](Link &l) {
        plane(l, 0, 0, 0xA1);
        l.hid.hid_21H_SetCurrentProfile(1);
        plane(l, 0, 0, 0xB2);
    }) << QByteArrayList { "12:a1", "21", "12:b2" }
                                            << QByteArray("a1") << QByteArray("b2");
}

void tst_CommandQueue::queuedUploadsOfOneBlockSentOnce()
{
    QFETCH(Issue, issue);
    QFETCH(QByteArrayList, wire);
    QFETCH(QByteArray, profile0Plane0);
    QFETCH(QByteArray, profile1Plane0);
    Link link;
    {
        const Hid_Thread::CommandGroup group(&link.hid); // queued together, sent at its end
        issue(link);
    }
    link.hid.waitForWriteTransfer();
    QCOMPARE(sent(link), wire);
    const KeyboardMemory m = link.keyboard.memory();
    // Compared as hex text, the form the table uses: a stored B2 reads "b2".
    QCOMPARE(QByteArray(1, char(m.profiles[0].pictures[0][0])).toHex(), profile0Plane0);
    QCOMPARE(QByteArray(1, char(m.profiles[1].pictures[0][0])).toHex(), profile1Plane0);
}

void tst_CommandQueue::outcomesReported_data()
{
    QTest::addColumn<Issue>("issue");
    QTest::addColumn<Outcomes>("outcomes");

    QTest::newRow("sent") << Issue([](Link &l) { l.hid.hid_21H_SetCurrentProfile(1); })
                          << Outcomes { { 0x21, CommandResult::Done } };
    QTest::newRow("read") << Issue([](Link &l) {
        uchar profile = 0;
        l.hid.hid_A1H_GetCurrentProfile(profile);
    }) << Outcomes { { 0xA1, CommandResult::Done } };
    // The fault hits the frame itself, so the write and the read both end as Failed, not Busy: the
    // link was free for each.
    QTest::newRow("transfer failed") << Issue([](Link &l) {
        VirtualKeyboard::Faults faults;
        faults.failSendFeature = true;
        l.keyboard.setFaults(faults);
        l.hid.hid_21H_SetCurrentProfile(1);
        uchar profile = 0;
        l.hid.hid_A1H_GetCurrentProfile(profile);
    }) << Outcomes { { 0x21, CommandResult::Failed }, { 0xA1, CommandResult::Failed } };
    // The held 21H does finish after the release and reports Done. The other two gave up after two
    // passes, before the release, and report Busy.
    QTest::newRow("busy") << Issue([](Link &l) {
        l.hid.setIdleWaitPasses(2);
        l.keyboard.holdTransfers();
        l.hid.hid_21H_SetCurrentProfile(1);
        l.hid.hid_04H_SetButtonSensitivity(3);
        uchar profile = 0;
        l.hid.hid_A1H_GetCurrentProfile(profile);
        l.keyboard.releaseTransfers();
    })
                          << Outcomes { { 0x21, CommandResult::Done }, { 0x04, CommandResult::Busy },
                                 { 0xA1, CommandResult::Busy } };
    // The replaced upload still has its own id and outcome, so a caller waiting for it is not left
    // without an answer. The group ends with the lambda, ahead of the wait in the test.
    QTest::newRow("replaced") << Issue([](Link &l) {
        auto block = filled(1);
        const Hid_Thread::CommandGroup group(&l.hid);
        l.hid.hid_0CH_SetKeyMatrix_1(block.data());
        l.hid.hid_0CH_SetKeyMatrix_1(block.data());
    }) << Outcomes { { 0x0C, CommandResult::Superseded }, { 0x0C, CommandResult::Done } };
}

void tst_CommandQueue::outcomesReported()
{
    QFETCH(Issue, issue);
    QFETCH(Outcomes, outcomes);
    Link link;
    // Keyed by id, so values() comes out in issue order even if a later command reports first, as
    // Busy ones do while a held 21H is unfinished.
    QMap<quint64, QPair<int, CommandResult>> reported;
    connect(
        &link.hid, &Hid_Thread::commandFinished, this, [&](quint64 id, uchar opcode, CommandResult result) {
            reported.insert(id, { opcode, result });
        });
    const quint64 before = link.hid.lastCommandId();
    issue(link);
    link.hid.waitForWriteTransfer();
    // Ids go up by one per command, dropped and replaced ones included: the "busy" row moves the
    // last id on by 3 although one frame is sent.
    QCOMPARE(link.hid.lastCommandId(), before + quint64(outcomes.size()));
    // Written commands report when their transfer ends, through the event loop.
    QTRY_COMPARE(Outcomes(reported.values()), outcomes);
}

QTEST_GUILESS_MAIN(tst_CommandQueue)
#include "tst_commandqueue.moc"
