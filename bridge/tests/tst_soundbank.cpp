// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module (and Qt Multimedia with it) is loaded only once a sound is on and will play:
// switched on, and a sound server may answer.
#include "soundbank.h"
#include "soundserver.h"
#include "testmodules.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class tst_SoundBank : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switchedOffLoadsNothing();
    void loadedWhen_data();
    void loadedWhen();
    void waitsForASoundServer();
    void serverFound_data();
    void serverFound();
};

namespace {
bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

void useBuiltModule(SoundBank &bank, bool serverAnswers = true)
{
    bank.setModuleDirectories({ binDir() });
    bank.setServerCheck([serverAnswers] { return serverAnswers; });
}

// A listening socket at path, as a sound server makes; closed with the returned descriptor.
int listenAt(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, 1) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

// First, while nothing in this process has loaded Multimedia.
void tst_SoundBank::switchedOffLoadsNothing()
{
    TestModules modules;
    SoundBank bank(modules.paths());
    useBuiltModule(bank);
    bank.setEnabled(false); // the stored setting, before the first frame
    bank.bringUp();
    for (int slot = 0; slot < SoundBank::SlotCount; ++slot)
        bank.play(slot);
    bank.clearAll();
    QVERIFY(bank.isUp());
    QVERIFY(!bank.isLoaded());
    QVERIFY(!mapped("libq5sound.so"));
    QVERIFY(!mapped("libQt6Multimedia"));

    // Switching the sounds on loads them for the sound that follows.
    bank.setEnabled(true);
    QVERIFY(bank.isLoaded());
    QVERIFY(mapped("libq5sound.so"));
}

void tst_SoundBank::loadedWhen_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("before"); // -1 none; 0..4 played before the sounds come up
    QTest::addColumn<bool>("direct"); // playBackground() called after they are up
    QTest::addColumn<bool>("loaded");

    QTest::newRow("on, nothing asked yet") << true << -1 << false << true;
    QTest::newRow("on, start-up sound waiting") << true << 1 << false << true;
    QTest::newRow("off, a click") << false << 4 << false << false;
    // The background music played directly ignores the switch, so it loads the module.
    QTest::newRow("off, background played directly") << false << -1 << true << true;
}

void tst_SoundBank::loadedWhen()
{
    QFETCH(bool, enabled);
    QFETCH(int, before);
    QFETCH(bool, direct);
    QFETCH(bool, loaded);
    TestModules modules;
    SoundBank bank(modules.paths());
    useBuiltModule(bank);
    bank.setEnabled(enabled);
    if (before >= 0)
        bank.play(before);
    QVERIFY(!bank.isLoaded()); // never before the first frame
    bank.bringUp();
    if (direct)
        bank.playBackground();
    QCOMPARE(bank.isLoaded(), loaded);
    if (before >= 0)
        QCOMPARE(bank.source(before).isEmpty(), !enabled);
}

// Sounds on, but nothing would hear the client: nothing is loaded until a server is there.
void tst_SoundBank::waitsForASoundServer()
{
    TestModules modules;
    SoundBank bank(modules.paths());
    bool serverAnswers = false;
    bank.setModuleDirectories({ binDir() });
    bank.setServerCheck([&serverAnswers] { return serverAnswers; });
    bank.play(1);
    bank.bringUp();
    bank.play(4);
    QVERIFY(!bank.isLoaded());
    QVERIFY(!bank.source(4).isEmpty()); // asked for, kept
    bank.setEnabled(false);
    bank.setEnabled(true);
    QVERIFY(!bank.isLoaded());

    // The server started later: the next sound loads the module.
    serverAnswers = true;
    bank.play(4);
    QVERIFY(bank.isLoaded());
}

void tst_SoundBank::serverFound_data()
{
    QTest::addColumn<QStringList>("variables"); // NAME=value; %1 is a private folder
    QTest::addColumn<QString>("socket"); // made under %1, empty for none
    QTest::addColumn<QString>("config"); // written to %1/conf/pulse/client.conf
    QTest::addColumn<bool>("answers");

    const QStringList runtime { QStringLiteral("XDG_RUNTIME_DIR=%1"),
        QStringLiteral("XDG_CONFIG_HOME=%1/conf"), QStringLiteral("PATH=%1/bin") };
    QTest::newRow("nothing") << runtime << QString() << QString() << false;
    QTest::newRow("the user's socket") << runtime << QStringLiteral("pulse/native") << QString() << true;
    QTest::newRow("a plain file where the socket goes")
        << runtime << QStringLiteral("pulse/native=file") << QString() << false;
    QTest::newRow("a runtime path of its own")
        << (runtime + QStringList { QStringLiteral("PULSE_RUNTIME_PATH=%1/elsewhere") })
        << QStringLiteral("elsewhere/native") << QString() << true;
    QTest::newRow("the server named") << (runtime + QStringList { QStringLiteral("PULSE_SERVER=tcp:host") })
                                      << QString() << QString() << true;
    QTest::newRow("the server configured")
        << runtime << QString() << QStringLiteral("; a comment\ndefault-server = unix:/x\n") << true;
    QTest::newRow("a commented server")
        << runtime << QString() << QStringLiteral("; default-server = unix:/x\n") << false;
    QTest::newRow("a daemon to start")
        << runtime << QStringLiteral("bin/pulseaudio=program") << QString() << true;
    QTest::newRow("a daemon not to start")
        << runtime << QStringLiteral("bin/pulseaudio=program") << QStringLiteral("autospawn = no\n") << false;
}

void tst_SoundBank::serverFound()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, socket);
    QFETCH(QString, config);
    QFETCH(bool, answers);
    QTemporaryDir dir(QStringLiteral("/tmp/q5s-XXXXXX")); // short: a socket's path has a limit
    QVERIFY(dir.isValid());
    QMap<QString, QString> environment;
    for (const QString &variable : variables) {
        const int equals = variable.indexOf(QLatin1Char('='));
        environment.insert(
            variable.left(equals), variable.mid(equals + 1).replace(QStringLiteral("%1"), dir.path()));
    }
    int listening = -1;
    if (!socket.isEmpty()) {
        const QStringList made = socket.split(QLatin1Char('='));
        const QString path = dir.filePath(made.first());
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (made.size() == 1) {
            listening = listenAt(path);
            QVERIFY(listening >= 0);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (made.last() == QLatin1String("program"))
                QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        }
    }
    if (!config.isEmpty()) {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("conf/pulse"))));
        QFile file(dir.filePath(QStringLiteral("conf/pulse/client.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(config.toUtf8());
    }
    const SoundServer server(
        [&environment](const char *name) { return environment.value(QLatin1String(name)); });
    // The machine's own system socket or client.conf would answer every row.
    if (!answers && SoundServer([](const char *) { return QString(); }).mayAnswer())
        QSKIP("this machine has a system-wide sound server or one configured for every user");
    QCOMPARE(server.mayAnswer(), answers);
    if (listening >= 0)
        ::close(listening);
}

QTEST_GUILESS_MAIN(tst_SoundBank)
#include "tst_soundbank.moc"
