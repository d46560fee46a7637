// SPDX-License-Identifier: GPL-3.0-or-later
// The bus service of a process without a window, on a private bus: each method against the
// virtual keyboard, reached as a user reaches it, through a one-shot q5config that hands its
// action over.
#include "busservice.h"
#include "directactions.h"
#include "focusreports.h"
#include "ownermark.h"
#include "privatebus.h"
#include "profilestore.h"
#include "testmodules.h"
#include "virtualkeyboard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Starts the q5config program against a service living in this process, then compares its exit
// code, its output and the virtual keyboard's memory. The private bus and the runtime folder are
// set up once, while the modules, keyboard, actions and service are built anew for each test and
// taken down in reverse. Since the service answers from this process, both helpers wait in an
// event loop; a blocking wait would keep it from answering. Run carries what one program left
// behind, with -1 as the code after a crash.
struct Run {
    int code = -1;
    QString out;
    QString err;
};
} // namespace

class tst_BusService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void actionsGoToTheOwner_data();
    void actionsGoToTheOwner();
    void exportThenImportThroughTheOwner();
    void focusAndActivate();
    void withoutOwnerTheActionRunsItself();
    void sessionBusFound_data();
    void sessionBusFound();

private:
    // q5config with these arguments; the test's event loop runs meanwhile, so the service answers.
    Run oneShot(const QStringList &arguments);
    QDBusMessage call(const QString &method, const QVariantList &arguments);

    PrivateBus m_bus;
    QTemporaryDir m_runtime; // made with mode 0700, as a session's runtime folder is
    std::unique_ptr<TestModules> m_modules;
    std::unique_ptr<VirtualKeyboard> m_keyboard;
    std::unique_ptr<DirectActions> m_actions;
    std::unique_ptr<BusService> m_service;
};

void tst_BusService::initTestCase()
{
    // Skipping here skips all tests of the class, so a machine that cannot provide the private bus
    // reports no failure.
    if (!m_bus.isValid())
        QSKIP(qPrintable(m_bus.errorString()));
    m_bus.useInThisProcess();
    // The owner's mark is kept here, for the service and the one-shot programs alike: they find
    // the owner through it before they look on the bus.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

// Runs before each test function and each of its data rows, so no row sees what another did to the
// keyboard: "no such profile" expects profile 1 although "set profile" before it ended on 4.
void tst_BusService::init()
{
    m_modules = std::make_unique<TestModules>();
    m_keyboard = std::make_unique<VirtualKeyboard>();
    m_actions = std::make_unique<DirectActions>(m_keyboard->hidApi(), m_modules->paths(), QStringList());
    m_service = std::make_unique<BusService>();
    // Handed over before the name is claimed, since calls can arrive as soon as the name is owned.
    m_service->setActions(m_actions.get());
    QCOMPARE(m_service->claim(BusService::Role::Follower), BusService::Claim::Owned);
    // The claim must have left the owner's mark locked as well: a one-shot program that finds no
    // mark would run its action itself and never reach this service.
    QVERIFY(OwnerMark::ownerMayRun());
}

// The service goes first because it was given a plain pointer to the actions, and those were built
// on the keyboard's HidApi and the modules' paths.
void tst_BusService::cleanup()
{
    m_service.reset();
    m_actions.reset();
    m_keyboard.reset();
    m_modules.reset();
}

Run tst_BusService::oneShot(const QStringList &arguments)
{
    QProcess p;
    p.setProcessEnvironment(m_bus.environment());
    QSignalSpy finished(&p, &QProcess::finished);
    p.start(binDir() + QStringLiteral("/q5config"), arguments);
    // The spy's wait spins the event loop in which the service answers the program.
    // QProcess::waitForFinished would block it, and both sides would wait for each other.
    if (!finished.wait(60000))
        p.kill();
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
        QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()) };
}

QDBusMessage tst_BusService::call(const QString &method, const QVariantList &arguments)
{
    QDBusMessage m
        = QDBusMessage::createMethodCall(bus::serviceName(), bus::objectPath(), bus::interfaceName(), method);
    m.setArguments(arguments);
    // From a connection of its own, as another program would call.
    QDBusConnection other = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("caller"));
    // Asynchronous for the same reason as in oneShot: the callee lives in this process and needs
    // the event loop to run before it can reply.
    QDBusPendingCall pending = other.asyncCall(m);
    QDBusPendingCallWatcher watcher(pending);
    QSignalSpy done(&watcher, &QDBusPendingCallWatcher::finished);
    if (!watcher.isFinished())
        done.wait(30000);
    return pending.reply();
}

void tst_BusService::actionsGoToTheOwner_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("keyboardProfile"); // 1-based, afterwards
    // The one-shot program has no keyboard of its own: only the owner's virtual keyboard answers.
    QTest::newRow("status") << QStringList { "--status" } << 0 << "Profile: 1 of" << 1;
    QTest::newRow("status json") << QStringList { "--status", "--json" } << 0 << "\"usable\":true" << 1;
    QTest::newRow("set profile") << QStringList { "--set-profile=4" } << 0 << "" << 4;
    // The refusal must leave the keyboard where it was, hence profile 1 afterwards.
    QTest::newRow("no such profile") << QStringList { "--set-profile=11" } << 2 << "does not exist" << 1;
    QTest::newRow("apply effect") << QStringList { "--apply-effect=marquee-circle,5,,left" } << 0 << "" << 1;
}

void tst_BusService::actionsGoToTheOwner()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, printed);
    QFETCH(int, keyboardProfile);
    const Run r = oneShot(arguments);
    QVERIFY2(r.code == code, qPrintable(r.out + r.err));
    // Output and error text are searched together, as refusals go to the latter. A row with an
    // empty text matches whatever was printed, so it checks only the code and the keyboard.
    QVERIFY2((r.out + r.err).contains(printed), qPrintable(r.out + r.err));
    // The keyboard counts from 0: --set-profile=4 leaves 3 in its memory, which compares as 4.
    QCOMPARE(int(m_keyboard->memory().profile) + 1, keyboardProfile);
    // An effect has to arrive in two places, the keyboard's memory and the profile's file; the
    // seven values must agree between them.
    if (arguments.first().startsWith(QLatin1String("--apply-effect"))) {
        const auto led = m_keyboard->memory().profiles.at(0).ledType;
        // The rows start with the keyboard on its first profile, index 0 in memory, whose file is
        // p1.bin.
        QSettings p1(m_modules->path(QStringLiteral("setting/p1.bin")), QSettings::IniFormat);
        const QVariantList stored = ProfileStore(p1).ledType();
        QCOMPARE(stored.size(), 7);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(stored.at(i).toInt(), int(led.at(i)));
        QCOMPARE(int(led.at(3)), 1); // leftward
    }
}

void tst_BusService::exportThenImportThroughTheOwner()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mine.pf"));
    // Profile 2 is written out and later read into profile 1, so the file has to work for a
    // profile other than its source.
    Run r = oneShot({ QStringLiteral("--export-profile=2:") + file });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(QFileInfo(file).isFile());
    // A file that is no profile stays refused, with the same exit code as without an owner.
    QVERIFY(m_modules->writeFile(QStringLiteral("../foreign.pf"),
        "\x7f"
        "ELF not a profile\n"));
    r = oneShot(
        { QStringLiteral("--import-profile=1:") + m_modules->root() + QStringLiteral("/foreign.pf") });
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(QLatin1String("nothing imported")), qPrintable(r.err));
    r = oneShot({ QStringLiteral("--import-profile=1:") + file });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // A caller's relative name would mean a file in the owner's folder: refused.
    const QDBusMessage relative = call(QStringLiteral("ImportProfile"), { 1, QStringLiteral("mine.pf") });
    // The reply's first argument is the exit code. A bus error would carry a text there, which
    // reads as 0, so a 2 shows that the method itself refused.
    QCOMPARE(relative.arguments().value(0).toInt(), 2);
}

void tst_BusService::focusAndActivate()
{
    // Listening starts before the call, because the report is delivered while call() spins the
    // event loop.
    QSignalSpy focused(&FocusReports::instance(), &FocusReports::focused);
    const QDBusMessage report = call(QStringLiteral("ReportFocus"), { QStringLiteral("org.kde.konsole") });
    QCOMPARE(report.type(), QDBusMessage::ReplyMessage);
    QCOMPARE(focused.count(), 1);
    QCOMPARE(focused.at(0).at(0).toString(), QStringLiteral("org.kde.konsole"));
    // The follower has no window to show.
    const QDBusMessage activate = call(QStringLiteral("Activate"), {});
    QCOMPARE(activate.arguments().value(0).toBool(), false);
}

void tst_BusService::withoutOwnerTheActionRunsItself()
{
    // Destroying the service gives up the mark too, which the next line checks. The later reset in
    // cleanup then finds an empty pointer and does nothing.
    m_service.reset();
    QVERIFY(!OwnerMark::ownerMayRun());
    const Run r = oneShot({ QStringLiteral("--status"), QStringLiteral("--json") });
    // With no owner to ask, the program looks for a keyboard itself and finds none, so the code is
    // 1 where the same arguments gave 0 through the owner.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains(QLatin1String("\"found\":false")), qPrintable(r.out + r.err));
}

void tst_BusService::sessionBusFound_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("busSocket"); // $XDG_RUNTIME_DIR/bus
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("dbusLaunch"); // on PATH
    QTest::addColumn<bool>("mayAnswer");
    // Only whether an address is set counts; nothing connects to it, so the path need not exist.
    QTest::newRow("an address") << "unix:path=/nowhere" << false << "" << false << true;
    QTest::newRow("the user's bus") << "" << true << "" << false << true;
    QTest::newRow("a display and dbus-launch") << "" << false << ":9" << true << true;
    // The bus library would fork to run it, and fail.
    QTest::newRow("a display without dbus-launch") << "" << false << ":9" << false << false;
    // A dbus-launch on PATH does not help by itself: it is considered only when a display is set.
    QTest::newRow("nothing") << "" << false << "" << true << false;
}

void tst_BusService::sessionBusFound()
{
    QFETCH(QString, address);
    QFETCH(bool, busSocket);
    QFETCH(QString, display);
    QFETCH(bool, dbusLaunch);
    QFETCH(bool, mayAnswer);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("run")))
        && QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    if (busSocket) {
        // An ordinary empty file is enough, since the check asks only whether the path exists.
        QFile bus(dir.filePath(QStringLiteral("run/bus")));
        QVERIFY(bus.open(QIODevice::WriteOnly));
    }
    if (dbusLaunch) {
        QFile program(dir.filePath(QStringLiteral("bin/dbus-launch")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        // Without the execute permission QStandardPaths::findExecutable would pass over the file,
        // and the row would look like one without dbus-launch.
        QVERIFY(program.setPermissions(program.permissions() | QFile::ExeOwner));
    }
    // These four decide the answer. All are replaced in each row, so that the session the tests
    // run in cannot leak into it; an empty value counts as not set.
    const QList<QByteArray> names { "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "DISPLAY", "PATH" };
    QList<QByteArray> saved;
    for (const QByteArray &name : names)
        saved.append(qgetenv(name.constData()));
    const QList<QString> values { address, dir.filePath(QStringLiteral("run")), display,
        dir.filePath(QStringLiteral("bin")) };
    for (int i = 0; i < names.size(); ++i)
        qputenv(names[i].constData(), values[i].toLocal8Bit());
    // The result is only kept here and compared after the restore. A failing check returns from
    // the function at once, and the tests after it would then run with this row's PATH and runtime
    // folder.
    const bool found = OwnerMark::sessionBusMayAnswer();
    for (int i = 0; i < names.size(); ++i)
        qputenv(names[i].constData(), saved[i]);
    QCOMPARE(found, mayAnswer);
}

// No GUI application is created, so the tests need no display.
QTEST_GUILESS_MAIN(tst_BusService)
#include "tst_busservice.moc"
