// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance channel: a later start of the same user reaches the holder; nobody else can
// ask it anything or stand in for it.
#include "instancelock.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Serves as both user and group id in the child processes below.
constexpr uid_t nobody = 65534;

// The length is part of an abstract name, so it has to be exact: a byte too many would address a
// different socket. A name of 10 bytes takes 11 in either form, a leading zero plus 10 when
// abstract, or 10 plus the terminator for a path. That terminator comes from the zeroed struct, as
// only the name is copied.
sockaddr_un address(const InstanceLock &lock, socklen_t *length)
{
    sockaddr_un a {};
    a.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(lock.socketName());
    // An abstract name starts with a zero byte and has no terminator.
    const size_t offset = lock.isAbstract() ? 1 : 0;
    std::memcpy(a.sun_path + offset, name.constData(), size_t(name.size()));
    *length = socklen_t(
        offsetof(sockaddr_un, sun_path) + offset + size_t(name.size()) + (lock.isAbstract() ? 0 : 1));
    return a;
}

// In a child running as another user: sends the raise request and reports whether any answer came
// (exit 0), the connection was refused (exit 1) or ended without an answer (exit 2).
int askAsOtherUser(const InstanceLock &lock)
{
    socklen_t length = 0;
    // Worked out before the fork: this runs on a worker thread of a threaded process, where the
    // child should do little more than make system calls.
    const sockaddr_un a = address(lock, &length);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, because after giving up root the child could no longer change it.
        // Exit 3 matches no expected outcome, so a failed switch cannot pass as a refusal.
        if (::setresgid(nobody, nobody, nobody) != 0 || ::setresuid(nobody, nobody, nobody) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr *>(&a), length) != 0)
            ::_exit(1);
        const char request[] = "raise\n";
        if (::write(fd, request, sizeof(request) - 1) < 0)
            ::_exit(2);
        char reply[16];
        ::_exit(::read(fd, reply, sizeof(reply)) > 0 ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which no row expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Each test builds its locks on the same m_tree path, which is what makes them compete. A holder
// has to acquire, then listen, and it answers only while the main event loop runs, so requests to
// it are made from worker threads while the test waits in QTRY.
class tst_InstanceLock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void secondStartRaisesTheFirst_data();
    void secondStartRaisesTheFirst();
    void otherUsersAreRefused_data();
    void otherUsersAreRefused();
    void aSquatterIsNoHolder();

private:
    void useRuntimeDir(bool use);
    QTemporaryDir m_runtime;
    QTemporaryDir m_tree;
};

// Runs before each row. With mode 0700 only the owner can enter the folder, which is what keeps
// another user from the socket inside it.
void tst_InstanceLock::init()
{
    ::chmod(QFile::encodeName(m_runtime.path()).constData(), 0700);
}

// Changes the environment of the whole process and is not undone afterwards, so each test calls it
// before it creates a lock.
void tst_InstanceLock::useRuntimeDir(bool use)
{
    if (use)
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

void tst_InstanceLock::secondStartRaisesTheFirst_data()
{
    QTest::addColumn<bool>("runtimeDir");
    QTest::newRow("socket in the runtime folder") << true;
    QTest::newRow("abstract socket") << false;
}

void tst_InstanceLock::secondStartRaisesTheFirst()
{
    QFETCH(bool, runtimeDir);
    useRuntimeDir(runtimeDir);
    InstanceLock first(m_tree.path());
    QCOMPARE(first.isAbstract(), !runtimeDir);
    QVERIFY(first.acquire());
    first.listen();
    if (runtimeDir) {
        QVERIFY(first.socketName().startsWith(m_runtime.path() + '/'));
        QVERIFY(QFileInfo(first.socketName()).exists());
    }
    first.addRequest("ping\n", [] { return QByteArray("pong\n"); });
    QSignalSpy raised(&first, &InstanceLock::raiseRequested);
    InstanceLock second(m_tree.path());
    QVERIFY(!second.acquire());
    QVERIFY(second.message().contains("already running"));
    // The holder answers from the event loop, so the later start asks from another thread.
    QFuture<bool> asked = QtConcurrent::run([&second] { return second.askHolderToRaise(5000); });
    // Waiting here runs the event loop that lets the holder answer. The limit is longer than the
    // 5000 ms of the request, so a request that times out shows up as a false result.
    QTRY_VERIFY_WITH_TIMEOUT(asked.isFinished(), 10000);
    QVERIFY(asked.result());
    QCOMPARE(raised.size(), 1);
    QFuture<std::optional<QByteArray>> ping
        = QtConcurrent::run([&second] { return second.ask("ping\n", 5000); });
    QTRY_VERIFY_WITH_TIMEOUT(ping.isFinished(), 10000);
    // The optional tells an answer from none at all, and the newline belongs to the expected
    // reply.
    QCOMPARE(ping.result(), std::optional<QByteArray>("pong\n"));
}

void tst_InstanceLock::otherUsersAreRefused_data()
{
    QTest::addColumn<bool>("runtimeDir");
    QTest::addColumn<int>("outcome"); // of askAsOtherUser
    // The child fails at connect, as it may not enter the runtime folder.
    QTest::newRow("socket in the runtime folder: cannot connect") << true << 1;
    // An abstract name has no file permissions, so the child does connect; the refusal shows as a
    // connection that ends without a byte.
    QTest::newRow("abstract socket: no answer") << false << 2;
}

void tst_InstanceLock::otherUsersAreRefused()
{
    if (::geteuid() != 0)
        QSKIP("connecting as another user needs root");
    QFETCH(bool, runtimeDir);
    QFETCH(int, outcome);
    useRuntimeDir(runtimeDir);
    InstanceLock holder(m_tree.path());
    QVERIFY(holder.acquire());
    holder.listen();
    QSignalSpy raised(&holder, &InstanceLock::raiseRequested);
    QFuture<int> asked = QtConcurrent::run([&holder] { return askAsOtherUser(holder); });
    QTRY_VERIFY_WITH_TIMEOUT(asked.isFinished(), 10000);
    QCOMPARE(asked.result(), outcome);
    // Getting no answer is not enough: the request must not have raised the window either.
    QCOMPARE(raised.size(), 0);
}

void tst_InstanceLock::aSquatterIsNoHolder()
{
    if (::geteuid() != 0)
        QSKIP("listening as another user needs root");
    useRuntimeDir(false);
    // Never acquired; it supplies the socket name to occupy and then asks as a later start would.
    InstanceLock later(m_tree.path());
    socklen_t length = 0;
    const sockaddr_un a = address(later, &length);
    // Another user takes the name first and answers anything.
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setresgid(nobody, nobody, nobody) != 0 || ::setresuid(nobody, nobody, nobody) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&a), length) != 0 || ::listen(fd, 4) != 0)
            ::_exit(1);
        (void)::write(ready[1], "x", 1);
        // Replies to every connection without reading the request, and loops until the parent
        // kills it.
        for (;;) {
            const int c = ::accept(fd, nullptr, nullptr);
            if (c >= 0) {
                (void)::write(c, "raised\n", 7);
                ::close(c);
            }
        }
    }
    char byte = 0;
    // Blocks until the child is listening. Without this the request could find no socket at all,
    // and the test would pass without meeting the squatter.
    QCOMPARE(::read(ready[0], &byte, 1), 1);
    // Can run on this thread, since the answer comes from another process and needs no event loop
    // here.
    const bool answered = later.askHolderToRaise(2000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Checked only after the child is gone, because a failing QVERIFY returns at once and would
    // leave it running.
    QVERIFY(!answered);
}

QTEST_GUILESS_MAIN(tst_InstanceLock)
#include "tst_instancelock.moc"
