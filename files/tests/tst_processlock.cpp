// SPDX-License-Identifier: GPL-3.0-or-later
// A process lock: one holder at a time, none left by a holder that is gone, and QLockFile and it
// each see the other's holder.
#include "processlock.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

// Each test uses its own lock file name in one shared temporary folder, so a file left by one
// cannot disturb another. Contention is made inside a single process, by two lock objects on one
// path, which is why the expected holder pid is always the test's own.
class tst_ProcessLock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneHolderAtATime();
    void aFileLeftByAGoneHolderIsTaken();
    void qLockFileAndItSeeEachOther();
    void waitsForTheHolderToLetGo();
    void aMissingFolderIsUnusable();

private:
    QTemporaryDir m_dir;
};

void tst_ProcessLock::oneHolderAtATime()
{
    const QString path = m_dir.filePath(QStringLiteral("one.lock"));
    ProcessLock first(path);
    QCOMPARE(first.tryLock(), ProcessLock::Result::Locked);
    QVERIFY(first.isLocked());
    ProcessLock second(path);
    QCOMPARE(second.tryLock(), ProcessLock::Result::HeldByOther);
    QCOMPARE(second.holderPid(), QCoreApplication::applicationPid());
    // Releasing must also delete the file, and must free the path while the first object still
    // exists.
    first.unlock();
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(second.tryLock(), ProcessLock::Result::Locked);
}

void tst_ProcessLock::aFileLeftByAGoneHolderIsTaken()
{
    // What a killed holder leaves: its file, with no lock on it.
    const QString path = m_dir.filePath(QStringLiteral("left.lock"));
    QFile left(path);
    QVERIFY(left.open(QIODevice::WriteOnly));
    // The content names a holder in the three-line form QLockFile writes: pid, application, host.
    // That text alone must not count as a held lock.
    left.write("4194303\nq5config-window\nsomewhere\n");
    left.close();
    ProcessLock lock(path);
    QCOMPARE(lock.tryLock(), ProcessLock::Result::Locked);
}

void tst_ProcessLock::qLockFileAndItSeeEachOther()
{
    const QString path = m_dir.filePath(QStringLiteral("shared.lock"));
    {
        ProcessLock ours(path);
        QCOMPARE(ours.tryLock(), ProcessLock::Result::Locked);
        QLockFile theirs(path);
        // Zero turns off staleness by age, so QLockFile cannot take the file over for being old.
        theirs.setStaleLockTime(0);
        QVERIFY(!theirs.tryLock(0));
        QCOMPARE(theirs.error(), QLockFile::LockFailedError);
        qint64 pid = 0;
        QString host, application;
        QVERIFY(theirs.getLockInfo(&pid, &host, &application));
        QCOMPARE(pid, QCoreApplication::applicationPid());
    }
    // The block above has ended, so the destructor of ours has to have released the lock.
    QLockFile theirs(path);
    QVERIFY(theirs.tryLock(0));
    ProcessLock ours(path);
    QCOMPARE(ours.tryLock(), ProcessLock::Result::HeldByOther);
    QCOMPARE(ours.holderPid(), QCoreApplication::applicationPid());
}

void tst_ProcessLock::waitsForTheHolderToLetGo()
{
    const QString path = m_dir.filePath(QStringLiteral("wait.lock"));
    ProcessLock holder(path);
    QCOMPARE(holder.tryLock(), ProcessLock::Result::Locked);
    std::thread lettingGo([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder.unlock();
    });
    ProcessLock waiter(path);
    const ProcessLock::Result result = waiter.tryLock(10000);
    // Joined before the comparison: a failing QCOMPARE returns at once, and destroying a thread
    // that is still joinable terminates the program.
    lettingGo.join();
    QCOMPARE(result, ProcessLock::Result::Locked);
}

void tst_ProcessLock::aMissingFolderIsUnusable()
{
    ProcessLock lock(m_dir.filePath(QStringLiteral("missing/x.lock")));
    QCOMPARE(lock.tryLock(), ProcessLock::Result::Unusable);
    QVERIFY(!lock.isLocked());
}

QTEST_GUILESS_MAIN(tst_ProcessLock)
#include "tst_processlock.moc"
