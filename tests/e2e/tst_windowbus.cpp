// SPDX-License-Identifier: GPL-3.0-or-later
// A window on a private session bus owns the keyboard: one-shot actions are done by it, as its
// clicks would, and a second start shows it instead of starting again.
#include "keyboardmemory.h"
#include "privatebus.h"
#include "profilestore.h"
#include "xsession.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
struct Run {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

Run oneShot(XSession &x, const QStringList &arguments)
{
    QProcess p;
    p.setProcessEnvironment(x.environment());
    p.start(x.programDir() + QStringLiteral("/q5config"), arguments);
    if (!p.waitForFinished(60000))
        p.kill();
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
        p.readAllStandardError() };
}

// What the window announces on the bus.
class Announcements : public QObject {
    Q_OBJECT
public:
    QList<int> profiles;
    QStringList applies;
public Q_SLOTS:
    void profileChanged(int profile) { profiles.append(profile); }
    void applyFinished(const QString &result) { applies.append(result); }
};

// A tray host as a desktop's panel is one: it takes the items that register.
class FakeStatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registered)
public:
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registered() const
    {
        QMutexLocker lock(&m_mutex);
        return m_items;
    }
public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service)
    {
        QMutexLocker lock(&m_mutex);
        m_items.append(service);
    }
    void RegisterStatusNotifierHost(const QString &) { }
Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierHostRegistered();

private:
    mutable QMutex m_mutex;
    QStringList m_items;
};

// A notification server that records what it is sent and when.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        qint64 atMs;
        quint32 replaces;
        QString summary;
    };
    FakeNotificationServer() { m_clock.start(); }
    QList<Shown> shown() const
    {
        QMutexLocker lock(&m_mutex);
        return m_shown;
    }
public Q_SLOTS:
    uint Notify(const QString &, uint replacesId, const QString &, const QString &summary, const QString &,
        const QStringList &, const QVariantMap &, int)
    {
        QMutexLocker lock(&m_mutex);
        m_shown.append({ m_clock.elapsed(), replacesId, summary });
        return 7;
    }
    QStringList GetCapabilities() { return { QStringLiteral("body") }; }
    QString GetServerInformation(QString &vendor, QString &version, QString &protocolVersion)
    {
        vendor = version = protocolVersion = QStringLiteral("test");
        return QStringLiteral("test");
    }

private:
    mutable QMutex m_mutex;
    QList<Shown> m_shown;
    QElapsedTimer m_clock;
};

// A fake service answering on a thread of its own, since the test's waits for the window handle no
// events; it stops before the object goes.
class ServedOnThread {
public:
    ServedOnThread(QObject &object, QDBusConnection bus, const QString &path, const QString &service)
        : m_bus(bus)
        , m_path(path)
        , m_service(service)
    {
        object.moveToThread(&m_thread);
        m_thread.start();
        m_served = bus.registerObject(path, &object,
                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                           | QDBusConnection::ExportAllProperties)
            && bus.registerService(service);
    }
    ~ServedOnThread()
    {
        // Taken off the bus first, so the connection keeps nothing of the object.
        m_bus.unregisterService(m_service);
        m_bus.unregisterObject(m_path);
        m_thread.quit();
        m_thread.wait();
    }
    bool isServed() const { return m_served; }

private:
    QDBusConnection m_bus;
    QString m_path;
    QString m_service;
    QThread m_thread;
    bool m_served = false;
};

// The ids of a dbusmenu layout's rows by their labels.
void collectRows(const QDBusArgument &row, QMap<QString, int> &ids)
{
    int id = 0;
    QVariantMap properties;
    row.beginStructure();
    row >> id >> properties;
    row.beginArray();
    while (!row.atEnd()) {
        QDBusVariant child;
        row >> child;
        collectRows(qvariant_cast<QDBusArgument>(child.variant()), ids);
    }
    row.endArray();
    row.endStructure();
    ids.insert(properties.value(QStringLiteral("label")).toString(), id);
}

int shownProfile(XSession &x)
{
    const Run r = oneShot(x, { QStringLiteral("--status"), QStringLiteral("--json") });
    return QJsonDocument::fromJson(r.out).object().value(QLatin1String("profile")).toInt();
}
} // namespace

// The tray item's menu as the panel shows it (dbusmenu), by the rows' labels.
class TrayMenu {
public:
    TrayMenu(QDBusConnection bus, const QString &registered)
        : m_bus(bus)
        , m_item(registered.section(QLatin1Char('/'), 0, 0))
    {
        QDBusMessage get = QDBusMessage::createMethodCall(m_item, QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get.setArguments({ QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Menu") });
        const QDBusMessage menuPath = m_bus.call(get, QDBus::Block, 30000);
        m_menu = qvariant_cast<QDBusObjectPath>(menuPath.arguments().value(0).value<QDBusVariant>().variant())
                     .path();
        QDBusMessage layout = QDBusMessage::createMethodCall(
            m_item, m_menu, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
        layout.setArguments({ 0, -1, QStringList() });
        const QDBusMessage rows = m_bus.call(layout, QDBus::Block, 30000);
        collectRows(qvariant_cast<QDBusArgument>(rows.arguments().value(1)), m_ids);
    }
    bool has(const QString &label) const { return m_ids.contains(label); }
    QString labels() const { return QStringList(m_ids.keys()).join(QLatin1Char(' ')); }
    void click(const QString &label)
    {
        QDBusMessage click = QDBusMessage::createMethodCall(
            m_item, m_menu, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
        click.setArguments(
            { m_ids.value(label), QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u });
        m_bus.call(click, QDBus::Block, 30000);
    }

private:
    QDBusConnection m_bus;
    QString m_item;
    QString m_menu;
    QMap<QString, int> m_ids;
};

// A tray host on the test's bus, for the program's item to register with.
struct TrayHost {
    explicit TrayHost(const QDBusConnection &bus)
        : served(watcher, bus, QStringLiteral("/StatusNotifierWatcher"),
            QStringLiteral("org.kde.StatusNotifierWatcher"))
    {
    }
    FakeStatusNotifierWatcher watcher;
    ServedOnThread served;
};

class tst_WindowBus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void oneShotActionsGoThroughTheWindow();
    void secondStartActivatesTheFirst();
    void trayMenuSwitchesTheProfile();
    void keptInTheTrayWhenClosed();
    void loginStartWaitsInTheTray();
    void burstOfSwitchesGivesOneNotificationASecond();

private:
    // An option of the program's own, outside the fixed list, chosen before it starts.
    void choose(const QString &key)
    {
        QSettings apConfig(m_x->modulesPath(QStringLiteral("setting/apConfig.bin")), QSettings::IniFormat);
        apConfig.setValue(key, true);
    }
    // This test's bus; the process's session bus stays the first test's.
    QDBusConnection connection() const
    {
        return QDBusConnection::connectToBus(m_bus->address(), m_bus->address());
    }

    // Each test's own bus and X server; the programs it starts meet on them only.
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<XSession> m_x;
};

void tst_WindowBus::init()
{
    m_bus = std::make_unique<PrivateBus>();
    if (!m_bus->isValid())
        QSKIP(qPrintable(m_bus->errorString()));
    m_bus->useInThisProcess();
    m_x = std::make_unique<XSession>();
    if (!m_x->isValid())
        QSKIP(qPrintable(m_x->errorString()));
}

void tst_WindowBus::cleanup()
{
    m_x.reset();
    m_bus.reset();
}

void tst_WindowBus::oneShotActionsGoThroughTheWindow()
{
    XSession &x = *m_x;
    x.switchAnimationsOff();
    QTemporaryDir outside;
    const QString state = outside.filePath(QStringLiteral("vk.ini"));
    QVERIFY(x.startProgram({ QStringLiteral("--virtual-keyboard=") + state }));
    QVERIFY2(x.waitForStart(), x.programStderr().constData());

    Announcements heard;
    QDBusConnection bus = connection();
    const QString service = QStringLiteral("com.example.Q5Config");
    const QString path = QStringLiteral("/com/example/Q5Config");
    QVERIFY(bus.connect(
        service, path, service, QStringLiteral("ProfileChanged"), &heard, SLOT(profileChanged(int))));
    QVERIFY(bus.connect(
        service, path, service, QStringLiteral("ApplyFinished"), &heard, SLOT(applyFinished(QString))));

    // The one-shot program names no keyboard: only the window's virtual keyboard can answer.
    Run r = oneShot(x, { QStringLiteral("--set-profile=2") });
    QVERIFY2(r.code == 0, r.err.constData());
    QCOMPARE(shownProfile(x), 2);
    QTRY_VERIFY_WITH_TIMEOUT(heard.profiles.contains(2), 15000);

    // An exported profile with another effect, imported into the profile shown.
    const QString file = outside.filePath(QStringLiteral("changed.pf"));
    r = oneShot(x, { QStringLiteral("--export-profile=2:") + file });
    QVERIFY2(r.code == 0, r.err.constData());
    const QVariantList imported { 4, 63, 2, 1, 3, 0, 0 };
    {
        QSettings pf(file, QSettings::IniFormat);
        QVERIFY(ProfileStore(pf).setLedType(imported));
    }
    r = oneShot(x, { QStringLiteral("--import-profile=2:") + file });
    QVERIFY2(r.code == 0, r.err.constData());
    // A foreign file stays refused.
    r = oneShot(x, { QStringLiteral("--import-profile=2:") + state });
    QCOMPARE(r.code, 2);
    // Then an effect over what was imported: the window must not write its older lighting back.
    r = oneShot(x, { QStringLiteral("--apply-effect=marquee-circle,,,left") });
    QVERIFY2(r.code == 0, r.err.constData());
    QCOMPARE(shownProfile(x), 2);
    QTRY_VERIFY_WITH_TIMEOUT(heard.applies.contains(QStringLiteral("applied")), 15000);

    x.program()->terminate();
    QVERIFY(x.waitForExit(30000));
    QSettings p2(x.modulesPath(QStringLiteral("setting/p2.bin")), QSettings::IniFormat);
    const QVariantList stored = ProfileStore(p2).ledType();
    const KeyboardMemory memory = loadKeyboardMemory(state);
    QCOMPARE(int(memory.profile), 1);
    QCOMPARE(stored.size(), 7);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(stored.at(i).toInt(), int(memory.profiles.at(1).ledType.at(i)));
    // The imported brightness stayed, the effect's direction came on top of it.
    QCOMPARE(stored.at(1).toInt(), imported.at(1).toInt());
    QCOMPARE(stored.at(3).toInt(), 1);
}

void tst_WindowBus::secondStartActivatesTheFirst()
{
    XSession &x = *m_x;
    QVERIFY(x.startProgram({ QStringLiteral("--virtual-keyboard") }));
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());
    // A desktop's launcher or hotkey asks over the bus.
    QDBusMessage activate = QDBusMessage::createMethodCall(QStringLiteral("com.example.Q5Config"),
        QStringLiteral("/com/example/Q5Config"), QStringLiteral("com.example.Q5Config"),
        QStringLiteral("Activate"));
    const QDBusMessage raised = connection().call(activate, QDBus::Block, 30000);
    QCOMPARE(raised.arguments().value(0).toBool(), true);
    QVERIFY2(x.waitForLog("window: raised on request"), x.programStderr().constData());

    // The name is found before the settings tree is looked at.
    QProcess second;
    second.setProcessEnvironment(x.environment());
    second.start(x.programDir() + QStringLiteral("/q5config"), { QStringLiteral("--virtual-keyboard") });
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitCode(), 1);
    const QByteArray err = second.readAllStandardError();
    QVERIFY2(err.contains("already running"), err.constData());
    QVERIFY2(err.contains(QByteArray::number(x.program()->processId())), err.constData());
    QVERIFY2(err.contains("its window has been raised"), err.constData());
    QVERIFY2(!err.contains("on the settings in"), err.constData());
    QVERIFY2(x.waitForLog("window: raised on request", 1), x.programStderr().constData());
}

void tst_WindowBus::trayMenuSwitchesTheProfile()
{
    XSession &x = *m_x;
    TrayHost tray(connection());
    QVERIFY(tray.served.isServed());
    FakeStatusNotifierWatcher &watcher = tray.watcher;
    QDBusConnection bus = connection();
    QVERIFY(x.startProgram({ QStringLiteral("--virtual-keyboard") }));
    QVERIFY2(x.waitForStart(), x.programStderr().constData());
    QTRY_VERIFY2_WITH_TIMEOUT(!watcher.registered().isEmpty(), x.programStderr().constData(), 30000);

    TrayMenu menu(bus, watcher.registered().first());
    QVERIFY2(menu.has(QStringLiteral("P03")), qPrintable(menu.labels()));
    QVERIFY(menu.has(QStringLiteral("QUIT")));
    menu.click(QStringLiteral("P03"));
    QTRY_COMPARE_WITH_TIMEOUT(shownProfile(x), 3, 30000);
}

// Ten switches from a hotkey in a row: one notification replaced in place, never two within a second,
// and the last one tells the profile the keyboard ended on.
// With KEEP RUNNING IN THE TRAY chosen, closing the window hides it and the program stays; the tray
// opens it again, and QUIT ends the program.
void tst_WindowBus::keptInTheTrayWhenClosed()
{
    XSession &x = *m_x;
    TrayHost tray(connection());
    QVERIFY(tray.served.isServed());
    FakeStatusNotifierWatcher &watcher = tray.watcher;
    choose(QStringLiteral("desktop/keepInTray"));
    QVERIFY(x.startProgram({ QStringLiteral("--virtual-keyboard") }));
    QVERIFY2(x.waitForStart(), x.programStderr().constData());
    QTRY_VERIFY2_WITH_TIMEOUT(!watcher.registered().isEmpty(), x.programStderr().constData(), 30000);
    TrayMenu menu(connection(), watcher.registered().first());
    QVERIFY2(menu.has(QStringLiteral("KEEP RUNNING IN THE TRAY WHEN CLOSED")), qPrintable(menu.labels()));

    QVERIFY(x.click(980, 14)); // the window's close button
    QTRY_VERIFY_WITH_TIMEOUT(x.visibleWindows() <= 0, 30000);
    QCOMPARE(x.program()->state(), QProcess::Running);
    menu.click(QStringLiteral("OPEN THE WINDOW"));
    QTRY_COMPARE_WITH_TIMEOUT(x.visibleWindows(), 1, 30000);
    // With Q5_SCREENSHOT_DIR set, the window opened again is photographed there (whole again).
    if (const QString dir = qEnvironmentVariable("Q5_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QVERIFY(x.waitForStillScreen());
        QVERIFY(x.screenshot(dir + QStringLiteral("/tray-reopened.png")));
    }
    menu.click(QStringLiteral("QUIT"));
    QVERIFY2(x.waitForExit(30000), x.programStderr().constData());
}

// START AT LOGIN runs --follow-apps; with KEEP RUNNING IN THE TRAY chosen that is the window's
// process, hidden in the tray until it is opened.
void tst_WindowBus::loginStartWaitsInTheTray()
{
    XSession &x = *m_x;
    TrayHost tray(connection());
    QVERIFY(tray.served.isServed());
    FakeStatusNotifierWatcher &watcher = tray.watcher;
    choose(QStringLiteral("desktop/keepInTray"));
    QVERIFY(x.startProgram({ QStringLiteral("--virtual-keyboard"), QStringLiteral("--follow-apps") }));
    QTRY_VERIFY2_WITH_TIMEOUT(!watcher.registered().isEmpty(), x.programStderr().constData(), 30000);
    QVERIFY(x.visibleWindows() <= 0);
    TrayMenu menu(connection(), watcher.registered().first());
    menu.click(QStringLiteral("OPEN THE WINDOW"));
    QTRY_COMPARE_WITH_TIMEOUT(x.visibleWindows(), 1, 30000);
    QVERIFY2(x.waitForStart(), x.programStderr().constData());
    menu.click(QStringLiteral("QUIT"));
    QVERIFY2(x.waitForExit(30000), x.programStderr().constData());
}

void tst_WindowBus::burstOfSwitchesGivesOneNotificationASecond()
{
    XSession &x = *m_x;
    FakeNotificationServer server;
    const ServedOnThread host(server, connection(), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"));
    QVERIFY(host.isServed());
    choose(QStringLiteral("desktop/notifications"));
    QVERIFY(x.startProgram({ QStringLiteral("--virtual-keyboard") }));
    QVERIFY2(x.waitForStart(), x.programStderr().constData());

    QElapsedTimer burst;
    burst.start();
    for (int i = 0; i < 10; ++i) {
        const Run r = oneShot(x, { QStringLiteral("--set-profile=%1").arg(2 + i % 2) });
        QVERIFY2(r.code == 0, r.err.constData());
    }
    const qint64 burstMs = burst.elapsed();
    // The last switch (to P03) is told once the second since the one before has passed.
    QTRY_VERIFY_WITH_TIMEOUT(
        !server.shown().isEmpty() && server.shown().last().summary.contains(QLatin1String("P03")), 15000);
    const QList<FakeNotificationServer::Shown> shown = server.shown();
    QVERIFY2(shown.size() <= burstMs / 1000 + 2, qPrintable(QString::number(shown.size())));
    for (int i = 1; i < shown.size(); ++i) {
        QVERIFY2(shown.at(i).atMs - shown.at(i - 1).atMs >= 900,
            qPrintable(QString::number(shown.at(i).atMs - shown.at(i - 1).atMs)));
        QCOMPARE(shown.at(i).replaces, 7u); // the one shown is replaced, not stacked
    }
    QCOMPARE(shown.first().replaces, 0u);
}

QTEST_GUILESS_MAIN(tst_WindowBus)
#include "tst_windowbus.moc"
