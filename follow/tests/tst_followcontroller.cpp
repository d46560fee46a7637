// SPDX-License-Identifier: GPL-3.0-or-later
// What the rules panel calls: rules kept across a restart, refusals that store nothing, and the
// login autostart entry.
#include "autostartentry.h"
#include "datapaths.h"
#include "followcontroller.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class tst_FollowController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rulesSurviveARestart();
    void refusedRulesStoreNothing();
    void autostartEntryFollowsTheSetting();
};

void tst_FollowController::rulesSurviveARestart()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("setting")));
    const DataPaths paths(dir.path());
    {
        FollowController follow(paths, 5, QStringLiteral("/usr/bin/q5config"), false);
        QVERIFY(!follow.isAvailable());
        QVERIFY(!follow.isEnabled());
        QSignalSpy changed(&follow, &FollowController::changed);
        QVERIFY(follow.addRule(QStringLiteral("Steam"), 2));
        QVERIFY(follow.addRule(QStringLiteral("code"), 4));
        follow.setDefaultProfile(1);
        follow.setEnabled(true);
        QCOMPARE(changed.size(), 4);
    }
    FollowController again(paths, 5, QStringLiteral("/usr/bin/q5config"), false);
    QVERIFY(again.isEnabled());
    QCOMPARE(again.defaultProfile(), 1);
    const QVariantList rules = again.rules();
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules.at(0).toMap().value(QStringLiteral("windowClass")).toString(), QStringLiteral("Steam"));
    QCOMPARE(rules.at(1).toMap().value(QStringLiteral("profile")).toInt(), 4);
    QVERIFY(again.removeRule(0));
    FollowController third(paths, 5, QStringLiteral("/usr/bin/q5config"), false);
    QCOMPARE(third.rules().size(), 1);
}

void tst_FollowController::refusedRulesStoreNothing()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("setting")));
    const DataPaths paths(dir.path());
    FollowController follow(paths, 5, QString(), false);
    QVERIFY(follow.addRule(QStringLiteral("Editor"), 0));
    const QByteArray before = fileBytes(AppRules::path(paths));
    QSignalSpy changed(&follow, &FollowController::changed);
    QVERIFY(!follow.addRule(QStringLiteral("Game"), 5)); // P06 of a five-profile keyboard
    QVERIFY(!follow.addRule(QString(), 1));
    QVERIFY(!follow.removeRule(3));
    follow.setDefaultProfile(7);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(follow.rules().size(), 1);
    QCOMPARE(follow.defaultProfile(), 0);
    QCOMPARE(fileBytes(AppRules::path(paths)), before);
}

void tst_FollowController::autostartEntryFollowsTheSetting()
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString entry = config.filePath(QStringLiteral("autostart/q5config-follow.desktop"));
    QCOMPARE(AutostartEntry::path(), entry);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("setting")));
    // A path with the characters the entry format reserves.
    const QString executable = QStringLiteral("/opt/my \"q5\" $tools/q5config");
    FollowController follow(DataPaths(dir.path()), 5, executable, false);
    QVERIFY(!follow.isAutostart());
    follow.setAutostart(true);
    QVERIFY(follow.isAutostart());
    const QByteArray content = fileBytes(entry);
    QVERIFY2(content.contains("\nExec=\"/opt/my \\\"q5\\\" \\$tools/q5config\" --follow-apps\n"),
        content.constData());
    // Once the program is gone the session skips the entry.
    QVERIFY2(content.contains("\nTryExec=/opt/my \"q5\" $tools/q5config\n"), content.constData());
    QCOMPARE(AutostartEntry::tryExecLine("/a\\b\nc"), QStringLiteral("TryExec=/a\\\\b\\nc"));
    QVERIFY(content.startsWith("[Desktop Entry]\n"));
    if (!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) {
        QProcess validate;
        validate.start(QStringLiteral("desktop-file-validate"), { entry });
        QVERIFY(validate.waitForFinished(10000));
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
    }
    follow.setAutostart(false);
    QVERIFY(!QFile::exists(entry));
    QVERIFY(!follow.isAutostart());
}

QTEST_GUILESS_MAIN(tst_FollowController)
#include "tst_followcontroller.moc"
