// SPDX-License-Identifier: GPL-3.0-or-later
// q5config --doctor over folders of udev rules made for each case and a served keyboard whose
// nodes only root may open: each case prints what it found and the one thing that fixes it.
#include "hidrawserver.h"
#include "otheruser.h"
#include "programfiles.h"
#include "testmodules.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// Milliseconds one run of the program may take; after a kill, the wait for the process to go gets
// the same limit again.
constexpr int Deadline = 30000;
// The udev rule the rows build on: written as it stands, behind a # so that it is only a comment,
// or with 0007 replaced by 0008 so that it names another product.
const QByteArray rule
    = "KERNEL==\"hidraw*\", ATTRS{idVendor}==\"1209\", ATTRS{idProduct}==\"0007\", TAG+=\"uaccess\"\n";
// The code stays -1 when a run did not finish. No row expects -1, so a hang fails the comparison
// of exit codes.
struct Run {
    int code = -1;
    QByteArray out;
};

// q5config of programDir with the arguments, as the user the nodes refuse when otherUser is set.
Run runProgram(
    const QString &programDir, const QStringList &arguments, const QProcessEnvironment &env, bool otherUser)
{
    QProcess p;
    p.setProcessEnvironment(env);
    const QString program = programDir + QStringLiteral("/q5config");
    const QStringList command
        = otherUser ? OtherUser::commandLine(program, arguments) : QStringList { program } + arguments;
    p.start(command.first(), command.mid(1));
    if (!p.waitForFinished(Deadline)) {
        p.kill();
        p.waitForFinished(Deadline);
        return {};
    }
    // Standard output must come first: statusSaysFoundButNotUsable() parses the text from its
    // start up to the first newline, and error output in front would spoil that.
    return { p.exitCode(), p.readAllStandardOutput() + p.readAllStandardError() };
}
} // namespace

// Qt Test pairs findingAndFix() with findingAndFix_data() by name and runs it once for each row,
// with a fresh server, folder and program copy each time.
class tst_PermissionDoctor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findingAndFix_data();
    void findingAndFix();
    void statusSaysFoundButNotUsable();
};

void tst_PermissionDoctor::findingAndFix_data()
{
    QTest::addColumn<QString>("rulesFile"); // "usr/NAME" or "etc/NAME"; empty: no file
    QTest::addColumn<QByteArray>("rulesContent");
    QTest::addColumn<QString>("session"); // "ssh", "flatpak" or empty
    QTest::addColumn<bool>("otherUser"); // run as a user the nodes deny
    QTest::addColumn<bool>("held"); // another process has the node locked
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("finding");
    QTest::addColumn<QString>("fix");

    QTest::newRow("no rule") << QString() << QByteArray() << QString() << true << false << 1
                             << "no udev rule in"
                             << "Run: pkexec /usr/lib/";
    QTest::newRow("rule only in a comment")
        << "etc/70-q5config.rules"
        << "# " + rule << QString() << true << false << 1 << "no udev rule in"
        << "INSTALL THE RULE";
    // replace() changes the array it is called on, so it works on a copy and the shared constant
    // stays whole for the other rows.
    QTest::newRow("rule for another keyboard")
        << "usr/70-other.rules" << QByteArray(rule).replace("0007", "0008") << QString() << true << false << 1
        << "no udev rule in"
        << "pkexec";
    // udev reads rule files in the order of their names. The uaccess tag is acted on in
    // 73-seat-late.rules, so a tag added by a file starting with 80 comes too late to have an
    // effect.
    QTest::newRow("rule after seat-late") << "etc/80-q5config.rules" << rule << QString() << true << false
                                          << 1 << "sorts after 73-seat-late.rules"
                                          << "sudo mv";
    // Same rule file as in the "usable" row; what differs is the user, whom nodes of mode 600
    // refuse whatever the rule says.
    QTest::newRow("rule there, no access yet")
        << "usr/70-q5config.rules" << rule << QString() << true << false << 1 << "does not let this user in"
        << "udevadm trigger";
    QTest::newRow("ssh session") << "usr/70-q5config.rules" << rule << "ssh" << true << false << 1
                                 << "not the active one at the seat"
                                 << "from the session at the keyboard";
    QTest::newRow("flatpak sandbox") << "usr/70-q5config.rules" << rule << "flatpak" << true << false << 1
                                     << "Flatpak sandbox"
                                     << "flatpak override --user --device=all";
    // Runs as the test's own user, so that the lock is the only obstacle and not the node's
    // permissions.
    QTest::newRow("held by another process")
        << "usr/70-q5config.rules" << rule << QString() << false << true << 1 << "another process holds"
        << "end that process";
    QTest::newRow("usable") << "usr/70-q5config.rules" << rule << QString() << false << false << 0
                            << "the keyboard can be used" << QString();
}

void tst_PermissionDoctor::findingAndFix()
{
    QFETCH(QString, rulesFile);
    QFETCH(QByteArray, rulesContent);
    QFETCH(QString, session);
    QFETCH(bool, otherUser);
    QFETCH(bool, held);
    QFETCH(int, code);
    QFETCH(QString, finding);
    QFETCH(QString, fix);
    if (otherUser)
        Q5_REQUIRE_OTHER_USER();
    HidrawServer server;
    // Rows without another user open these nodes as the user running the tests, who therefore has
    // to be one that mode 600 with owner 0 lets in.
    Q5_START_HIDRAW_SERVER(server, { QStringLiteral("--mode=600"), QStringLiteral("--owner=0") });

    QTemporaryDir dir;
    const QString programDir = copyProgram(dir.path());
    // Both folders are made for every row, so "no rule" means folders without a rule file, not
    // missing folders.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("rules/usr"))
        && QDir(dir.path()).mkpath(QStringLiteral("rules/etc")));
    if (!rulesFile.isEmpty()) {
        // The file object ends with this block, which flushes and closes the rule file before the
        // program reads it.
        QFile f(dir.filePath(QStringLiteral("rules/") + rulesFile));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(rulesContent) == rulesContent.size());
    }
    // Opening for writing creates the file, and the temporary closes it at once, still empty. It
    // exists in every row, but only the flatpak row points the program at it.
    QVERIFY(QFile(dir.filePath(QStringLiteral("flatpak-info"))).open(QIODevice::WriteOnly));
    if (otherUser)
        QVERIFY(OtherUser::takeOver(dir.path()));

    int lockFd = -1;
    if (held) {
        // The lock belongs to the open file description, so a child that inherited the descriptor
        // would share it; O_CLOEXEC keeps it out of the program started below. LOCK_NB makes a
        // lock already taken fail the test instead of blocking it.
        lockFd = ::open(QFile::encodeName(server.commandNode()).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) == 0);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("Q5_UDEV_RULES_DIRS"),
        dir.filePath(QStringLiteral("rules/usr")) + QLatin1Char(':')
            + dir.filePath(QStringLiteral("rules/etc")));
    // No file called "none" is created in the folder, so the other rows look like a system outside
    // the sandbox.
    env.insert(QStringLiteral("Q5_FLATPAK_INFO"),
        dir.filePath(
            session == QLatin1String("flatpak") ? QStringLiteral("flatpak-info") : QStringLiteral("none")));
    // Tests started over ssh would pass these variables on and make every row look like an ssh
    // session.
    env.remove(QStringLiteral("SSH_TTY"));
    env.remove(QStringLiteral("SSH_CONNECTION"));
    if (session == QLatin1String("ssh"))
        env.insert(QStringLiteral("SSH_CONNECTION"), QStringLiteral("192.0.2.1 50000 192.0.2.2 22"));
    const Run doctor
        = runProgram(programDir, { QStringLiteral("--doctor"), server.hidDeviceArgument() }, env, otherUser);
    // Closing releases the lock, so it has to wait until the program has ended. It comes before
    // the checks because a failing QVERIFY2 returns from the function at once.
    if (lockFd >= 0)
        ::close(lockFd);
    const QString out = QString::fromLocal8Bit(doctor.out);
    QVERIFY2(doctor.code == code, qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("Finding: ")) && out.contains(finding), qPrintable(out));
    // The "usable" row has an empty fix, which any output contains, so only its code and finding
    // are really tested.
    QVERIFY2(out.contains(fix), qPrintable(out));
    // The lock was taken by this test process, so the process id to be named is its own.
    if (held)
        QVERIFY2(out.contains(QString::number(QCoreApplication::applicationPid())), qPrintable(out));
    QVERIFY2(server.stop(), server.serverStderr().constData());
}

// The status of a keyboard that is there but refused: found, not usable, and where to look.
void tst_PermissionDoctor::statusSaysFoundButNotUsable()
{
    Q5_REQUIRE_OTHER_USER();
    HidrawServer server;
    Q5_START_HIDRAW_SERVER(server, { QStringLiteral("--mode=600"), QStringLiteral("--owner=0") });
    QTemporaryDir dir;
    const QString programDir = copyProgram(dir.path());
    QVERIFY(OtherUser::takeOver(dir.path()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    const Run status = runProgram(programDir,
        { QStringLiteral("--status"), QStringLiteral("--json"), server.hidDeviceArgument() }, env, true);
    const QByteArray out = status.out;
    QCOMPARE(status.code, 1);
    // Text that is not valid JSON gives an empty object, whose missing values read as false.
    // Checking that "found" is true therefore also proves that the line was parsed, which "usable"
    // being false could not.
    const QJsonObject o = QJsonDocument::fromJson(out.left(out.indexOf('\n'))).object();
    QCOMPARE(o.value(QLatin1String("found")).toBool(), true);
    QCOMPARE(o.value(QLatin1String("usable")).toBool(), false);
    QVERIFY2(o.value(QLatin1String("reason")).toString().contains(QLatin1String("q5config --doctor")),
        out.constData());
    QVERIFY2(server.stop(), server.serverStderr().constData());
}

// Needs no display: only a QCoreApplication is created, and the program under test runs as a
// separate process.
QTEST_GUILESS_MAIN(tst_PermissionDoctor)
#include "tst_permissiondoctor.moc"
