// SPDX-License-Identifier: GPL-3.0-or-later
// The rules file and the decisions the follower takes from it.
#include "apprules.h"
#include "profilefollower.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Checks AppRules and ProfileFollower against real rules files, each test in a temporary folder of
// its own. The files come either from AppRules::save() or, where damaged or exact content is
// needed, from write(). Profiles count from 0 in the calls but from 1 in the file, so the expected
// numbers differ by one between the two.
bool write(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

int warnings = 0;
QtMessageHandler previousHandler = nullptr;
// Counts warnings and passes each message on to the handler that was installed before, so the
// test's output stays complete.
void countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        ++warnings;
    previousHandler(type, context, text);
}
} // namespace

class tst_AppRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rulesSurviveARestart();
    void outOfRangeRulesAreRefused();
    void damagedFileKeepsTheGoodRules();
    void followerSwitchesByRuleOrDefault();
    void followerTakesEditedRules();
};

// Saves from one object and reads with others, so the values compared must have gone through the
// file.
void tst_AppRules::rulesSurviveARestart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("appRules.bin"));
    {
        AppRules rules(file, 5);
        rules.load(); // missing file: no rules, profile 1, following off
        QVERIFY(rules.rules().isEmpty());
        QCOMPARE(rules.defaultProfile(), 0);
        QVERIFY(!rules.isEnabled());
        QString reason;
        QVERIFY(rules.addRule(QStringLiteral("Firefox"), 2, &reason));
        // The blanks around the class are cut off before it is stored, as the comparison below
        // shows.
        QVERIFY(rules.addRule(QStringLiteral(" steam_app_570 "), 4, &reason));
        QVERIFY(rules.addRule(QStringLiteral("firefox"), 1, &reason)); // same class: replaces
        QVERIFY(rules.setDefaultProfile(3));
        rules.setEnabled(true);
        QVERIFY(rules.save());
    }
    AppRules again(file, 5);
    again.load();
    // The second "firefox" rule changed the first in place: the spelling "Firefox" and the first
    // position stay, and the profile goes from 2 to 1.
    QCOMPARE(again.rules(),
        QList<AppRule>({ { QStringLiteral("Firefox"), 1 }, { QStringLiteral("steam_app_570"), 4 } }));
    QCOMPARE(again.defaultProfile(), 3);
    QVERIFY(again.isEnabled());
    // Written as the profile buttons name the profiles.
    QSettings raw(file, QSettings::IniFormat);
    // The first rule has profile 1, which the file holds as 2.
    QCOMPARE(raw.value(QStringLiteral("rules/1/profile")).toInt(), 2);
    // The default 3 is written as 4.
    QCOMPARE(raw.value(QStringLiteral("follow/defaultProfile")).toInt(), 4);

    QVERIFY(again.removeRule(0));
    // One rule is left at this point, so index 5 does not exist.
    QVERIFY(!again.removeRule(5));
    QVERIFY(again.save());
    AppRules third(file, 5);
    third.load();
    QCOMPARE(third.rules().size(), 1);
}

void tst_AppRules::outOfRangeRulesAreRefused()
{
    QTemporaryDir dir;
    AppRules rules(dir.filePath(QStringLiteral("appRules.bin")), 5);
    QString reason;
    // With five profiles the valid range is 0 to 4. The refusal names the profile as the user
    // counts it: 5 becomes "profile 6".
    QVERIFY(!rules.addRule(QStringLiteral("Game"), 5, &reason));
    QVERIFY2(reason.contains(QLatin1String("profile 6 does not exist")), qPrintable(reason));
    QVERIFY(!rules.addRule(QStringLiteral("Game"), -1, &reason));
    QVERIFY(!rules.addRule(QStringLiteral("   "), 1, &reason));
    QVERIFY(!rules.setDefaultProfile(5));
    // The refused calls must leave no trace, neither a rule nor another default.
    QVERIFY(rules.rules().isEmpty());
    QCOMPARE(rules.defaultProfile(), 0);
}

// Loads a file in which two of five rules are usable; a bad rule must cost neither the good ones
// before it nor those after it.
void tst_AppRules::damagedFileKeepsTheGoodRules()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("appRules.bin"));
    QVERIFY(write(file,
        "[follow]\ndefaultProfile=9\n[rules]\n"
        "1\\class=Editor\n1\\profile=2\n"
        "2\\class=Game\n2\\profile=12\n" // beyond maxProfile
        "3\\class=\n3\\profile=1\n" // no class
        "4\\class=Shell\n4\\profile=three\n"
        "5\\class=Browser\n5\\profile=5\n"
        "size=5\n"));
    AppRules rules(file, 5);
    // Reset right before the handler is installed, so only what load() says is counted.
    warnings = 0;
    previousHandler = qInstallMessageHandler(countWarnings);
    rules.load();
    qInstallMessageHandler(previousHandler);
    // One line for each damaged rule and one for the default.
    QCOMPARE(warnings, 4);
    // Editor's 2 is read as 1, and Browser's 5 as 4, the last valid profile.
    QCOMPARE(
        rules.rules(), QList<AppRule>({ { QStringLiteral("Editor"), 1 }, { QStringLiteral("Browser"), 4 } }));
    // Default 9 is beyond the five profiles, so the first one is used.
    QCOMPARE(rules.defaultProfile(), 0);

    // A rule count far beyond the cap reads the first rules only.
    QVERIFY(write(file, "[rules]\n1\\class=A\n1\\profile=1\nsize=100000000\n"));
    // Only entry 1 has content; the count alone must neither create rules nor keep load() busy.
    rules.load();
    QCOMPARE(rules.rules().size(), 1);
}

void tst_AppRules::followerSwitchesByRuleOrDefault()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("appRules.bin"));
    // In the calls' counting the default is 1 and the rule for Gimp is 3.
    QVERIFY(write(
        file, "[follow]\nenabled=true\ndefaultProfile=2\n[rules]\n1\\class=Gimp\n1\\profile=4\nsize=1\n"));
    ProfileFollower follower(file, 5);
    QSignalSpy switches(&follower, &ProfileFollower::switchTo);
    follower.onActiveWindow(QStringLiteral("gimp"), QStringLiteral("Gimp")); // class
    // The class "Gimp-2.10" matches no rule, but the instance "gimp" does, regardless of case.
    follower.onActiveWindow(QStringLiteral("gimp"), QStringLiteral("Gimp-2.10")); // instance
    follower.onActiveWindow(QStringLiteral("xterm"), QStringLiteral("XTerm")); // no rule: default
    follower.onActiveWindow(QStringLiteral("q5config"), QStringLiteral("q5config")); // the program itself
    follower.onActiveWindow(QString(), QString()); // no window
    // The program's own window and the empty focus switch nothing, which leaves three signals out
    // of five calls.
    QCOMPARE(switches.size(), 3);
    QCOMPARE(switches.at(0).at(0).toInt(), 3);
    QCOMPARE(switches.at(1).at(0).toInt(), 3);
    QCOMPARE(switches.at(2).at(0).toInt(), 1);

    // Takes effect at once in memory, without a save.
    follower.rules().setEnabled(false);
    follower.onActiveWindow(QStringLiteral("gimp"), QStringLiteral("Gimp"));
    QCOMPARE(switches.size(), 3);
}

// Plays the follower and an editing process with two objects on one file. The follower starts
// without a file, so the first save can only reach it through the watch on the folder.
void tst_AppRules::followerTakesEditedRules()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("appRules.bin"));
    ProfileFollower follower(file, 5); // no file yet
    QSignalSpy changed(&follower, &ProfileFollower::rulesChanged);
    // Another process (the window) saves rules.
    AppRules edited(file, 5);
    QString reason;
    QVERIFY(edited.addRule(QStringLiteral("Game"), 2, &reason));
    QVERIFY(edited.save());
    // Change notifications arrive through the event loop, which this macro keeps running while it
    // waits.
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 5000);
    QCOMPARE(follower.rules().rules().size(), 1);
    QVERIFY(edited.addRule(QStringLiteral("Editor"), 1, &reason));
    QVERIFY(edited.save());
    // The second save replaces a file that now exists. This step waits for the number of rules
    // rather than of signals, as one save may cause more than one notification.
    QTRY_COMPARE_WITH_TIMEOUT(follower.rules().rules().size(), 2, 5000);
}

// No display is needed: the core application provides the event loop that the file watcher depends
// on.
QTEST_GUILESS_MAIN(tst_AppRules)
#include "tst_apprules.moc"
