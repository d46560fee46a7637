// SPDX-License-Identifier: GPL-3.0-or-later
// The KWin script and the GNOME Shell extensions the package ships, run against stand-ins of the
// desktop's own objects; on a private bus, the KWin script loaded as the rules panel does into a
// stand-in KWin, and the version of a stand-in GNOME Shell, which chooses its extension.
#include "desktopscript.h"
#include "privatebus.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kwinScript
    = QStringLiteral(Q5_SOURCE_DIR "/packaging/kwin/q5config-follow/contents/code/main.js");
const QString gnomeExtension
    = QStringLiteral(Q5_SOURCE_DIR "/packaging/gnome-shell/q5config-follow@example.com/extension.js");
const QString gnomeModuleExtension
    = QStringLiteral(Q5_SOURCE_DIR "/packaging/gnome-shell/q5config-follow-45@example.com/extension.js");

QString source(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Runs the code; a thrown error fails the test with its message.
QJSValue run(QJSEngine &engine, const QString &code, const QString &file = QString())
{
    const QJSValue result = engine.evaluate(code, file);
    if (result.isError())
        qWarning().noquote() << result.toString() << "line"
                             << result.property(QStringLiteral("lineNumber")).toInt();
    return result;
}

// KWin's scripting object, as far as the rules panel uses it.
class StandInKWin : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")
public:
    QStringList calls;
    QString loadedFile;

public Q_SLOTS:
    int loadScript(const QString &file, const QString &name)
    {
        calls << QStringLiteral("loadScript ") + name;
        loadedFile = file;
        return 3;
    }
    bool unloadScript(const QString &name)
    {
        calls << QStringLiteral("unloadScript ") + name;
        return false;
    }
    void start() { calls << QStringLiteral("start"); }
};

// GNOME Shell's object, as far as its version goes.
class StandInShell : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell")
    Q_PROPERTY(QString ShellVersion READ shellVersion)
public:
    QString version;
    QString shellVersion() const { return version; }
};
} // namespace

class tst_DesktopScripts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void kwinScriptTellsEachActivation_data();
    void kwinScriptTellsEachActivation();
    void gnomeExtensionTellsFocusChanges_data();
    void gnomeExtensionTellsFocusChanges();
    void gnomeExtensionsListTheirShells();
    void kwinScriptLoadedOverTheBus();
    void gnomeShellTellsItsVersion_data();
    void gnomeShellTellsItsVersion();

private:
    PrivateBus m_bus;
};

void tst_DesktopScripts::initTestCase()
{
    if (m_bus.isValid())
        m_bus.useInThisProcess();
}

void tst_DesktopScripts::kwinScriptTellsEachActivation_data()
{
    QTest::addColumn<QString>("signalName");
    QTest::addColumn<QString>("activeName");
    QTest::newRow("Plasma 6") << QStringLiteral("windowActivated") << QStringLiteral("activeWindow");
    QTest::newRow("Plasma 5") << QStringLiteral("clientActivated") << QStringLiteral("activeClient");
}

void tst_DesktopScripts::kwinScriptTellsEachActivation()
{
    QFETCH(QString, signalName);
    QFETCH(QString, activeName);
    QJSEngine engine;
    run(engine,
        QStringLiteral(R"(
        var calls = [];
        function callDBus() { calls.push(Array.prototype.slice.call(arguments)); }
        var activated = { handlers: [], connect: function (f) { this.handlers.push(f); } };
        function activate(w) { activated.handlers.forEach(function (f) { f(w); }); }
        var workspace = {};
        workspace["%1"] = activated;
        workspace["%2"] = { resourceClass: "org.kde.dolphin" };
    )")
            .arg(signalName, activeName));
    QVERIFY(!run(engine, source(kwinScript), kwinScript).isError());
    run(engine, QStringLiteral(R"(activate({ resourceClass: "firefox" }); activate(null);)"));

    const QJSValue calls = engine.globalObject().property(QStringLiteral("calls"));
    QCOMPARE(calls.property(QStringLiteral("length")).toInt(), 3);
    const QStringList expected { QStringLiteral("com.example.Q5Config"),
        QStringLiteral("/com/example/Q5Config"), QStringLiteral("com.example.Q5Config"),
        QStringLiteral("ReportFocus") };
    // The window active at the start, then each activation; none (the desktop) as an empty id.
    const QStringList appIds { QStringLiteral("org.kde.dolphin"), QStringLiteral("firefox"), QString() };
    for (int i = 0; i < appIds.size(); ++i) {
        const QStringList call = calls.property(i).toVariant().toStringList();
        QCOMPARE(call, expected + QStringList { appIds.at(i) });
    }
}

void tst_DesktopScripts::gnomeExtensionTellsFocusChanges_data()
{
    QTest::addColumn<bool>("module");
    QTest::newRow("GNOME 43 and 44") << false;
    QTest::newRow("GNOME 45 and later") << true;
}

void tst_DesktopScripts::gnomeExtensionTellsFocusChanges()
{
    QFETCH(bool, module);
    QJSEngine engine;
    run(engine, QStringLiteral(R"(
        var calls = [];
        var imports = { gi: {
            Gio: { DBus: { session: { call: function () { calls.push(Array.prototype.slice.call(arguments)); } } },
                   DBusCallFlags: { NO_AUTO_START: 4 } },
            GLib: { Variant: function (type, values) { this.type = type; this.values = values; } } } };
        var global = { display: {
            focus_window: null, handlers: {}, disconnected: 0,
            connect: function (name, f) { this.handlers[name] = f; return 7; },
            disconnect: function (id) { this.disconnected = id; } } };
        function focus(appId) {
            global.display.focus_window = appId === null ? null : { get_wm_class: function () { return appId; } };
            global.display.handlers["notify::focus-window"]();
        }
    )"));
    if (!module) {
        QVERIFY(!run(engine, source(gnomeExtension), gnomeExtension).isError());
        run(engine,
            QStringLiteral("init(); enable(); focus(\"org.gnome.Nautilus\"); focus(null); disable();"));
    } else {
        // The shell's modules, as stand-ins beside a copy whose imports name them.
        QTemporaryDir dir;
        QString code = source(gnomeModuleExtension);
        const QList<std::pair<QString, QByteArray>> standIns {
            { QStringLiteral("gi://Gio"), "export default imports.gi.Gio;" },
            { QStringLiteral("gi://GLib"), "export default imports.gi.GLib;" },
            { QStringLiteral("resource:///org/gnome/shell/extensions/extension.js"),
                "export class Extension { constructor(metadata) { this.metadata = metadata; } }" },
        };
        for (int i = 0; i < standIns.size(); ++i) {
            const QString file = QStringLiteral("standin%1.mjs").arg(i);
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(standIns.at(i).second) > 0);
            QVERIFY2(code.contains(QLatin1Char('\'') + standIns.at(i).first + QLatin1Char('\'')),
                qPrintable(standIns.at(i).first));
            code.replace(QLatin1Char('\'') + standIns.at(i).first + QLatin1Char('\''),
                QStringLiteral("'./%1'").arg(file));
        }
        QFile copy(dir.filePath(QStringLiteral("extension.mjs")));
        QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(code.toUtf8()) > 0);
        copy.close();
        const QJSValue loaded = engine.importModule(copy.fileName());
        QVERIFY2(!loaded.isError(), qPrintable(loaded.toString()));
        engine.globalObject().setProperty(
            QStringLiteral("Extension"), loaded.property(QStringLiteral("default")));
        QVERIFY(!run(engine, QStringLiteral(R"(
            var extension = new Extension({ uuid: "q5config-follow-45@example.com" });
            extension.enable(); focus("org.gnome.Nautilus"); focus(null); extension.disable();
        )"))
                     .isError());
    }

    const QJSValue calls = engine.globalObject().property(QStringLiteral("calls"));
    QCOMPARE(calls.property(QStringLiteral("length")).toInt(), 3);
    const QStringList appIds { QString(), QStringLiteral("org.gnome.Nautilus"), QString() };
    for (int i = 0; i < appIds.size(); ++i) {
        const QJSValue call = calls.property(i);
        QCOMPARE(call.property(0).toString(), QStringLiteral("com.example.Q5Config"));
        QCOMPARE(call.property(1).toString(), QStringLiteral("/com/example/Q5Config"));
        QCOMPARE(call.property(2).toString(), QStringLiteral("com.example.Q5Config"));
        QCOMPARE(call.property(3).toString(), QStringLiteral("ReportFocus"));
        QCOMPARE(call.property(4).property(QStringLiteral("type")).toString(), QStringLiteral("(s)"));
        QCOMPARE(call.property(4).property(QStringLiteral("values")).property(0).toString(), appIds.at(i));
        // Telling the focus never starts the program.
        QCOMPARE(call.property(6).toInt(), 4);
    }
    QCOMPARE(engine.evaluate(QStringLiteral("global.display.disconnected")).toInt(), 7);
}

// The command the panel shows names the extension whose metadata lists the running shell.
void tst_DesktopScripts::gnomeExtensionsListTheirShells()
{
    QMap<int, QString> listedBy;
    for (const char *uuid : { DesktopScript::gnomeExtensionUuid, DesktopScript::gnomeModuleExtensionUuid }) {
        const QString folder = QStringLiteral(Q5_SOURCE_DIR "/packaging/gnome-shell/") + QLatin1String(uuid);
        const QJsonObject metadata
            = QJsonDocument::fromJson(source(folder + QStringLiteral("/metadata.json")).toUtf8()).object();
        QCOMPARE(metadata.value(QStringLiteral("uuid")).toString(), QLatin1String(uuid));
        const QJsonArray versions = metadata.value(QStringLiteral("shell-version")).toArray();
        QVERIFY(!versions.isEmpty());
        for (const QJsonValue &version : versions) {
            const int major = version.toString().toInt();
            QVERIFY2(major >= 43 && !listedBy.contains(major), qPrintable(version.toString()));
            listedBy.insert(major, QLatin1String(uuid));
        }
    }
    for (auto it = listedBy.cbegin(); it != listedBy.cend(); ++it) {
        QCOMPARE(DesktopScript::gnomeExtensionFor(it.key()), it.value());
        QCOMPARE(DesktopScript::gnomeEnableCommand(it.key()),
            QStringLiteral("gnome-extensions enable ") + it.value());
    }
    // A shell that does not tell its version is taken for a recent one.
    QCOMPARE(DesktopScript::gnomeExtensionFor(0), QLatin1String(DesktopScript::gnomeModuleExtensionUuid));
}

void tst_DesktopScripts::kwinScriptLoadedOverTheBus()
{
    if (!m_bus.isValid())
        QSKIP(qPrintable(m_bus.errorString()));

    // The script as installed, in the user's data folder.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QVERIFY(DesktopScript::kwinScriptFile().isEmpty());
    QString error;
    bool done = false;
    QObject context;
    DesktopScript::loadKWinScript(&context, [&](const QString &e) {
        error = e;
        done = true;
    });
    QTRY_VERIFY(done);
    QCOMPARE(error, QStringLiteral("the KWin script is not installed"));
    const QString installed
        = data.filePath(QStringLiteral("kwin/scripts/q5config-follow/contents/code/main.js"));
    QVERIFY(QDir().mkpath(QFileInfo(installed).absolutePath()));
    QVERIFY(QFile::copy(kwinScript, installed));
    QCOMPARE(DesktopScript::kwinScriptFile(), installed);

    // No KWin on the bus: the reason comes back, nothing waits.
    done = false;
    DesktopScript::loadKWinScript(&context, [&](const QString &e) {
        error = e;
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
    QVERIFY(!error.isEmpty());

    QDBusConnection kwinBus = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("kwin"));
    StandInKWin kwin;
    QVERIFY(kwinBus.registerObject(QStringLiteral("/Scripting"), &kwin, QDBusConnection::ExportAllSlots));
    QVERIFY(kwinBus.registerService(QStringLiteral("org.kde.KWin")));
    done = false;
    DesktopScript::loadKWinScript(&context, [&](const QString &e) {
        error = e;
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
    QCOMPARE(error, QString());
    // Not under the installed script's name, which KWin's start() unloads while it is not enabled.
    QCOMPARE(kwin.calls,
        QStringList({ QStringLiteral("unloadScript q5config-follow-session"),
            QStringLiteral("loadScript q5config-follow-session"), QStringLiteral("start") }));
    QCOMPARE(kwin.loadedFile, installed);

    QDBusConnection::disconnectFromBus(QStringLiteral("kwin"));
}

void tst_DesktopScripts::gnomeShellTellsItsVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("extension");
    QTest::newRow("43") << QStringLiteral("43.9") << QString::fromLatin1(DesktopScript::gnomeExtensionUuid);
    QTest::newRow("47 release candidate")
        << QStringLiteral("47.rc") << QString::fromLatin1(DesktopScript::gnomeModuleExtensionUuid);
    // None on the bus: a recent one is assumed.
    QTest::newRow("no shell") << QString() << QString::fromLatin1(DesktopScript::gnomeModuleExtensionUuid);
}

void tst_DesktopScripts::gnomeShellTellsItsVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, extension);
    if (!m_bus.isValid())
        QSKIP(qPrintable(m_bus.errorString()));
    StandInShell shell;
    shell.version = version;
    QDBusConnection shellBus = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("shell"));
    if (!version.isEmpty()) {
        QVERIFY(shellBus.registerObject(
            QStringLiteral("/org/gnome/Shell"), &shell, QDBusConnection::ExportAllProperties));
        QVERIFY(shellBus.registerService(QStringLiteral("org.gnome.Shell")));
    }
    int major = -1;
    QObject context;
    DesktopScript::queryGnomeShellVersion(&context, [&](int m) { major = m; });
    QTRY_VERIFY_WITH_TIMEOUT(major >= 0, 15000);
    QCOMPARE(major, version.section(QLatin1Char('.'), 0, 0).toInt());
    QCOMPARE(
        DesktopScript::gnomeEnableCommand(major), QStringLiteral("gnome-extensions enable ") + extension);
    QDBusConnection::disconnectFromBus(QStringLiteral("shell"));
}

QTEST_GUILESS_MAIN(tst_DesktopScripts)
#include "tst_desktopscripts.moc"
