// SPDX-License-Identifier: GPL-3.0-or-later
// The program in a Wayland session (a headless sway). Profiles that follow the focused
// application: two small Wayland clients with their own app ids take the focus in turn through
// swaymsg, and the virtual keyboard's state file shows each switch, for the headless follower and
// for the window. Recording: keys typed into the focused window become step lines.
#include "macrocodec.h"
#include "programfiles.h"
#include "waylandsession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {
constexpr int Deadline = 30000;

// sway, the game and the editor, and a rule for the game only (profile 4; profile 2 is the
// default; the app id is written in other case, which matches).
struct Desktop {
    WaylandSession session;
    QProcess game, editor;
    QString state = session.scratchPath(QStringLiteral("vk.ini"));

    bool start()
    {
        QFile rules(session.modulesPath(QStringLiteral("setting/appRules.bin")));
        if (!rules.open(QIODevice::WriteOnly)
            || rules.write("[follow]\nenabled=true\ndefaultProfile=2\n\n[rules]\n1\\class="
                           "alphaGAME\n1\\profile=4\nsize=1\n")
                <= 0)
            return false;
        rules.close();
        for (const auto &[client, appId] : { std::pair { &game, QStringLiteral("alphagame") },
                 { &editor, QStringLiteral("org.example.BetaEdit") } }) {
            if (!session.start(
                    *client, QStringLiteral(APPID_CLIENT), { appId, appId + QStringLiteral(" window") })
                || !session.waitForAppId(appId))
                return false;
        }
        return true;
    }

    // q5config on the virtual keyboard of state, with more arguments.
    bool startProgram(QProcess &program, const QStringList &more = {})
    {
        return session.start(program, session.programDir() + QStringLiteral("/q5config"),
            QStringList { QStringLiteral("--virtual-keyboard=") + state } + more);
    }

    bool focus(const QString &appId)
    {
        return session.swaymsg({ QStringLiteral("[app_id=\"%1\"] focus").arg(appId) });
    }

    // Focuses the game and the editor in turn; false when the keyboard did not take the rule's
    // profile, or the default, after one of them.
    bool switchRounds(int rounds, const QString &stateFile)
    {
        for (int round = 0; round < rounds; ++round) {
            for (const auto &[appId, profile] : { std::pair { QStringLiteral("alphagame"), QByteArray("03") },
                     { QStringLiteral("org.example.BetaEdit"), QByteArray("01") } }) {
                if (!focus(appId))
                    return false;
                const QDeadlineTimer deadline(Deadline);
                while (stateValue(stateFile, QStringLiteral("fw/profile")) != profile) {
                    if (deadline.hasExpired()) {
                        qWarning().noquote()
                            << "the keyboard did not take profile" << profile << "for" << appId;
                        return false;
                    }
                    QThread::msleep(5);
                }
            }
        }
        return true;
    }

    ~Desktop()
    {
        for (QProcess *client : { &game, &editor }) {
            client->kill();
            client->waitForFinished(3000);
        }
    }
};

void stopProgram(QProcess &program)
{
    CompositorSession::endProcess(program, 5000);
}

// The program's window alone under sway, floating at the output's top left so that clicks land in
// window coordinates. The virtual pointer and keyboard are there before it: it binds them as it
// starts.
struct ShownWindow {
    WaylandSession session;
    QProcess window;
    QByteArray err;

    bool input(const QString &command) { return session.input(QStringLiteral(INPUT_CLIENT), command); }
    bool click(int x, int y) { return input(QStringLiteral("click %1 %2").arg(x).arg(y)); }
    // The program's stderr so far.
    QByteArray &log() { return err += window.readAllStandardError(); }

    bool start()
    {
        return input(QStringLiteral("sync"))
            && session.start(window, session.programDir() + QStringLiteral("/q5config"),
                { QStringLiteral("--virtual-keyboard=") + session.scratchPath(QStringLiteral("vk.ini")) })
            && session.waitForAppId(QStringLiteral("q5config"), 60000)
            && QTest::qWaitFor([this] { return log().contains("q5.ui: page shown"); }, 60000)
            && session.swaymsg({ QStringLiteral("[app_id=\"q5config\"] floating enable, move position 0 0") })
            && QTest::qWaitFor(
                [this] { return session.windowRect(QStringLiteral("q5config")).topLeft() == QPoint(0, 0); },
                Deadline)
            && session.waitForStillScreen();
    }

    ~ShownWindow() { stopProgram(window); }
};
} // namespace

class tst_Wayland : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headlessFollowerSwitchesProfiles();
    void windowFollowsTheFocus();
    void windowRecordsItsOwnKeys();
    void windowMovesByItsBackground();
};

void tst_Wayland::headlessFollowerSwitchesProfiles()
{
    Desktop d;
    QProcess follower;
    Q5_REQUIRE_WAYLAND_SESSION(d.session);
    QVERIFY2(d.start(), "the Wayland clients did not open their windows");
    QVERIFY(d.startProgram(follower, { QStringLiteral("--follow-apps") }));
    QByteArray err;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (err += follower.readAllStandardError()).contains("follow: watching"), err.constData(), Deadline);
    QVERIFY2(err.contains("through SWAY"), err.constData());

    QVERIFY2(d.switchRounds(2, d.state), (err += follower.readAllStandardError()).constData());
    QTRY_VERIFY2_WITH_TIMEOUT(
        (err += follower.readAllStandardError()).contains("follow: alphagame -> profile 4"), err.constData(),
        Deadline);
    QCOMPARE(int(err.count("failed:")), 0);

    // At logout the compositor goes, and the follower ends with it.
    d.session.stop();
    QVERIFY2(follower.waitForFinished(Deadline), "the follower outlived its compositor");
    QCOMPARE(follower.exitCode(), 0);
    QVERIFY((err += follower.readAllStandardError()).contains("the display is gone"));
}

void tst_Wayland::windowFollowsTheFocus()
{
    Desktop d;
    QProcess window;
    Q5_REQUIRE_WAYLAND_SESSION(d.session);
    QVERIFY2(d.start(), "the Wayland clients did not open their windows");
    QVERIFY(d.startProgram(window));
    // A native Wayland window whose app id is the desktop file's, so the compositor shows its icon;
    // a busy start takes no profile clicks yet.
    QVERIFY2(
        d.session.waitForAppId(QStringLiteral("q5config"), 60000), window.readAllStandardError().constData());
    QByteArray err;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (err += window.readAllStandardError()).contains("q5.ui: page shown"), err.constData(), 60000);

    QVERIFY2(d.switchRounds(2, d.state), (err += window.readAllStandardError()).constData());
    stopProgram(window);
    err += window.readAllStandardError();
    for (const QByteArray &marker : documentWarningMarkers())
        QVERIFY2(!err.contains(marker), err.constData());
}

void tst_Wayland::windowRecordsItsOwnKeys()
{
    ShownWindow w;
    Q5_REQUIRE_WAYLAND_SESSION(w.session);
    QVERIFY2(w.start(), w.log().constData());

    // The macro page, its first macro, record, A and B typed into the window, stop; each click once
    // the page is at rest, as a user's.
    const int shown = int(w.log().count("page shown 1"));
    QVERIFY(w.click(83, 225));
    QTRY_VERIFY2_WITH_TIMEOUT(int(w.log().count("page shown 1")) > shown, w.err.constData(), Deadline);
    QVERIFY(w.session.waitForStillScreen());
    QVERIFY(w.click(360, 229));
    QVERIFY(w.session.waitForStillScreen());
    QVERIFY(w.click(749, 207));
    QVERIFY(w.session.waitForStillScreen());
    QVERIFY(w.input(QStringLiteral("key 30"))); // KEY_A
    // B right before the stop click: the window gets both in one batch, and keeps the key.
    QVERIFY(w.input(QStringLiteral("keyclick 48 769 207"))); // KEY_B
    const QStringList recorded { QStringLiteral("A") + MacroCodec::pressMarker(),
        QStringLiteral("A") + MacroCodec::releaseMarker(), QStringLiteral("B") + MacroCodec::pressMarker(),
        QStringLiteral("B") + MacroCodec::releaseMarker() };
    QTRY_COMPARE_WITH_TIMEOUT(
        macroLines(w.session.modulesPath(QStringLiteral("macro/Macro. 001.bin"))), recorded, Deadline);
}

void tst_Wayland::windowMovesByItsBackground()
{
    ShownWindow w;
    Q5_REQUIRE_WAYLAND_SESSION(w.session);
    QVERIFY2(w.start(), w.log().constData());

    // A drag on the background beside the logo: the compositor takes the window along once the
    // program has asked it to, so the pointer goes on in steps until the window follows.
    QVERIFY(w.input(QStringLiteral("press 300 60")));
    int x = 300;
    while (w.session.windowRect(QStringLiteral("q5config")).x() == 0 && x < 1200) {
        x += 10;
        QVERIFY(w.input(QStringLiteral("move %1 60").arg(x)));
    }
    QVERIFY(w.input(QStringLiteral("move %1 160").arg(x + 40)));
    QVERIFY(w.input(QStringLiteral("release")));
    const QRect moved = w.session.windowRect(QStringLiteral("q5config"));
    QVERIFY2(
        moved.x() > 0 && moved.y() > 0, qPrintable(QStringLiteral("%1,%2").arg(moved.x()).arg(moved.y())));
}

QTEST_GUILESS_MAIN(tst_Wayland)
#include "tst_wayland.moc"
