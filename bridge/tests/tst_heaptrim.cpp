// SPDX-License-Identifier: GPL-3.0-or-later
// The heap is released after a burst of frames has ended and again once the window has rested,
// never while frames keep coming and never twice for the same quiet.
#include "heaptrim.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int QuietMs = 60;
constexpr int RestedMs = 300;
} // namespace

class tst_HeapTrim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void releasesAfterQuietAndAfterRest()
    {
        HeapTrim trim(nullptr);
        trim.setDelays(QuietMs, RestedMs);
        QList<qint64> at;
        QElapsedTimer clock;
        trim.setRelease([&] { at.append(clock.elapsed()); });
        QSignalSpy released(&trim, &HeapTrim::released);

        clock.start();
        trim.frameDrawn();
        QTRY_COMPARE_WITH_TIMEOUT(at.size(), 2, 5000);
        QVERIFY(at[0] >= QuietMs);
        QVERIFY(at[1] >= RestedMs);
        QCOMPARE(released.size(), 2);
        // Nothing drawn since: nothing more to give back.
        QTest::qWait(2 * RestedMs);
        QCOMPARE(at.size(), 2);

        // A new frame starts the cycle again.
        clock.start();
        trim.frameDrawn();
        QTRY_COMPARE_WITH_TIMEOUT(at.size(), 3, 5000);
        QVERIFY(at[2] >= QuietMs);
    }

    void waitsWhileFramesComeAndAfterTheLast()
    {
        HeapTrim trim(nullptr);
        trim.setDelays(QuietMs, RestedMs);
        QElapsedTimer clock;
        clock.start();
        qint64 lastFrame = -1;
        QList<qint64> quietBefore; // time since the last frame, at each release
        trim.setRelease([&] { quietBefore.append(clock.elapsed() - lastFrame); });
        // Frames 10 ms apart for several times the quiet time; a stalled machine may leave a gap.
        for (int i = 0; i < 30; ++i) {
            trim.frameDrawn();
            lastFrame = clock.elapsed();
            QTest::qWait(10);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!quietBefore.isEmpty() && clock.elapsed() - lastFrame > QuietMs, 5000);
        for (qint64 quiet : std::as_const(quietBefore))
            QVERIFY2(quiet >= QuietMs, qPrintable(QString::number(quiet)));
    }
};

QTEST_GUILESS_MAIN(tst_HeapTrim)
#include "tst_heaptrim.moc"
