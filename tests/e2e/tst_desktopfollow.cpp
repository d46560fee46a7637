// SPDX-License-Identifier: GPL-3.0-or-later
// Profiles that follow the focused application on KDE Plasma and on GNOME, whose compositors tell
// it only to a script of their own: the shipped KWin script or GNOME Shell extension, turned on as
// the rules panel does it, tells the program. Two small Wayland clients take the focus in turn,
// and the virtual keyboard's state file shows each switch, for the headless follower and for the
// window. Built once per desktop (Q5_TEST_GNOME chooses), so the two compositors run side by side.
#include "desktopscript.h"
#include "desktopsession.h"
#include "programfiles.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {
constexpr int Deadline = 30000;
#ifdef Q5_TEST_GNOME
constexpr DesktopSession::Desktop TestedDesktop = DesktopSession::Desktop::Gnome;
const QByteArray BackendName = "GNOME";
#else
constexpr DesktopSession::Desktop TestedDesktop = DesktopSession::Desktop::Plasma;
const QByteArray BackendName = "KDE PLASMA";
#endif

void stopProgram(QProcess &program)
{
    CompositorSession::endProcess(program, 10000);
}
} // namespace

class tst_DesktopFollow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void headlessFollowerSwitchesProfiles();
    void windowFollowsTheFocus();
    void cleanupTestCase();

private:
    bool startProgram(QProcess &program, const QStringList &more = {});
    bool turnOnDesktopScript();
    // Focuses the game and the editor in turn; false when the keyboard did not take the rule's
    // profile, or the default, after one of them.
    bool switchRounds(int rounds);

    std::unique_ptr<DesktopSession> m_session;
    QProcess m_game, m_editor;
    QString m_state;
};

void tst_DesktopFollow::initTestCase()
{
    m_session = std::make_unique<DesktopSession>(TestedDesktop);
    Q5_REQUIRE_WAYLAND_SESSION(*m_session);
    m_state = m_session->scratchPath(QStringLiteral("vk.ini"));
    // A rule for the game only (profile 4; profile 2 is the default); written in other case, which
    // matches.
    QFile rules(m_session->modulesPath(QStringLiteral("setting/appRules.bin")));
    QVERIFY(rules.open(QIODevice::WriteOnly));
    QVERIFY(
        rules.write("[follow]\nenabled=true\ndefaultProfile=2\n\n[rules]\n1\\class=alphaGAME\n1\\profile=4\n"
                    "size=1\n")
        > 0);
    rules.close();
    for (const auto &[client, appId] : { std::pair { &m_game, QStringLiteral("alphagame") },
             { &m_editor, QStringLiteral("org.example.BetaEdit") } }) {
        QVERIFY(m_session->start(
            *client, QStringLiteral(APPID_CLIENT), { appId, appId + QStringLiteral(" window") }));
        QVERIFY2(m_session->waitForAppId(appId), m_session->log().right(3000).constData());
    }
    QVERIFY2(turnOnDesktopScript(), m_session->log().right(3000).constData());
}

void tst_DesktopFollow::cleanupTestCase()
{
    for (QProcess *client : { &m_game, &m_editor })
        stopProgram(*client);
    m_session.reset();
}

bool tst_DesktopFollow::startProgram(QProcess &program, const QStringList &more)
{
    return m_session->start(program, m_session->programDir() + QStringLiteral("/q5config"),
        QStringList { QStringLiteral("--virtual-keyboard=") + m_state } + more);
}

// What the rules panel offers: KWin loads the script over its own bus; for GNOME the user runs the
// command it shows.
bool tst_DesktopFollow::turnOnDesktopScript()
{
    if (TestedDesktop == DesktopSession::Desktop::Plasma) {
        QString error = QStringLiteral("no answer");
        bool done = false;
        DesktopScript::loadKWinScript(this, [&](const QString &e) {
            error = e;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, Deadline) || !error.isEmpty()) {
            qWarning().noquote() << "the KWin script was not loaded:" << error;
            return false;
        }
        return true;
    }
    int shell = -1;
    DesktopScript::queryGnomeShellVersion(this, [&](int major) { shell = major; });
    if (!QTest::qWaitFor([&] { return shell >= 0; }, Deadline) || shell == 0) {
        qWarning() << "GNOME Shell did not tell its version";
        return false;
    }
    const QStringList command = DesktopScript::gnomeEnableCommand(shell).split(QLatin1Char(' '));
    QByteArray output;
    if (!m_session->run(command.first(), command.mid(1), &output)) {
        qWarning().noquote() << command.join(QLatin1Char(' ')) << "failed:" << output;
        return false;
    }
    const auto state = [](const QString &uuid) {
        const QDBusReply<QVariantMap> info = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"),
                QStringLiteral("/org/gnome/Shell"), QStringLiteral("org.gnome.Shell.Extensions"),
                QStringLiteral("GetExtensionInfo"))
            << uuid);
        return info.isValid() ? info.value().value(QStringLiteral("state")).toInt() : -1;
    };
    constexpr int enabled = 1, outOfDate = 4;
    // The extension of the other kind, installed beside it, stays unloaded.
    const QString other
        = QLatin1String(DesktopScript::gnomeExtensionFor(shell) == DesktopScript::gnomeExtensionUuid
                ? DesktopScript::gnomeModuleExtensionUuid
                : DesktopScript::gnomeExtensionUuid);
    return QTest::qWaitFor(
               [&] { return state(DesktopScript::gnomeExtensionFor(shell)) == enabled; }, Deadline)
        && state(other) == outOfDate;
}

bool tst_DesktopFollow::switchRounds(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        for (const auto &[appId, profile] : { std::pair { QStringLiteral("alphagame"), QByteArray("03") },
                 { QStringLiteral("org.example.BetaEdit"), QByteArray("01") } }) {
            if (!m_session->focus(appId)) {
                qWarning().noquote() << "the desktop did not focus" << appId;
                return false;
            }
            const QDeadlineTimer deadline(Deadline);
            while (stateValue(m_state, QStringLiteral("fw/profile")) != profile) {
                if (deadline.hasExpired()) {
                    qWarning().noquote() << "the keyboard did not take profile" << profile << "for" << appId
                                         << "; the desktop's log:" << m_session->log().right(3000);
                    return false;
                }
                QThread::msleep(5);
            }
        }
    }
    return true;
}

void tst_DesktopFollow::headlessFollowerSwitchesProfiles()
{
    QProcess follower;
    QVERIFY(startProgram(follower, { QStringLiteral("--follow-apps") }));
    QByteArray err;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (err += follower.readAllStandardError()).contains("follow: watching"), err.constData(), Deadline);
    QVERIFY2(err.contains("through " + BackendName), err.constData());

    QVERIFY2(switchRounds(2), (err += follower.readAllStandardError()).constData());
    QTRY_VERIFY2_WITH_TIMEOUT(
        (err += follower.readAllStandardError()).contains("follow: alphagame -> profile 4"), err.constData(),
        Deadline);
    QCOMPARE(int(err.count("failed:")), 0);
    stopProgram(follower);
}

void tst_DesktopFollow::windowFollowsTheFocus()
{
    QProcess window;
    QVERIFY(startProgram(window));
    QVERIFY2(m_session->waitForAppId(QStringLiteral("q5config"), 60000),
        window.readAllStandardError().constData());
    QByteArray err;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (err += window.readAllStandardError()).contains("q5.ui: page shown"), err.constData(), 60000);

    QVERIFY2(switchRounds(2), (err += window.readAllStandardError()).constData());
    stopProgram(window);
    err += window.readAllStandardError();
    for (const QByteArray &marker : documentWarningMarkers())
        QVERIFY2(!err.contains(marker), err.constData());
}

QTEST_GUILESS_MAIN(tst_DesktopFollow)
#include "tst_desktopfollow.moc"
