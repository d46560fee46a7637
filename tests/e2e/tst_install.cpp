// SPDX-License-Identifier: GPL-3.0-or-later
// The program installed with cmake --install into a prefix of its own, run by two users who may
// not write there: each one's changes land in that user's $XDG_DATA_HOME/q5config, the installed
// tree stays as it was, and the second user starts from the factory files.
#include "programfiles.h"
#include "xsession.h"

#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QPoint settingsButton(18, 13);
const QPoint largerText(238, 239);
const QPoint applyButton(235, 417);
const QPoint closeButton(981, 13);
const QRect kPanelArea(150, 200, 200, 240); // around the larger text choice and APPLY

// A user of the installed program: a home of its own and, when the test runs as root, a uid of
// its own too (otherwise the test's own uid, with the installed tree made read-only instead).
struct User {
    uint uid = 0;
    QString home;

    QString data(const QString &relative) const
    {
        return home + QStringLiteral("/data/q5config/") + relative;
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
        return env;
    }
};

bool asRoot()
{
    return geteuid() == 0;
}

User makeUser(const QTemporaryDir &dir, const QString &name, uint uid)
{
    User user { asRoot() ? uid : uint(geteuid()), dir.filePath(name) };
    QDir().mkpath(user.home + QStringLiteral("/run"));
    ::chmod(qPrintable(user.home + QStringLiteral("/run")), 0700);
    if (asRoot()) {
        QProcess::execute(
            QStringLiteral("chown"), { QStringLiteral("-R"), QStringLiteral("%1:%1").arg(uid), user.home });
    }
    return user;
}

// Every directory and file under root: read-only, or back to writable for the clean-up.
void setTreeWritable(const QString &root, bool writable)
{
    QProcess::execute(QStringLiteral("chmod"), { QStringLiteral("-R"), writable ? "u+w" : "a-w", root });
}

QString settingValue(const QString &file, const QString &key)
{
    return QSettings(file, QSettings::IniFormat).value(key).toString();
}

} // namespace

class tst_Install : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void installedProgramKeepsEachUsersFiles();

private:
    bool start(XSession &x, const User &user, const QStringList &arguments);
    QString m_prefix;
};

bool tst_Install::start(XSession &x, const User &user, const QStringList &arguments)
{
    const QString program = m_prefix + QStringLiteral("/bin/q5config");
    if (!asRoot())
        return x.startCommand(program, arguments, user.environment());
    const QString id = QString::number(user.uid);
    return x.startCommand(QStringLiteral("setpriv"),
        QStringList { "--reuid=" + id, "--regid=" + id, QStringLiteral("--clear-groups"),
            QStringLiteral("--"), program }
            + arguments,
        user.environment());
}

void tst_Install::installedProgramKeepsEachUsersFiles()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    if (asRoot() && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv is needed to run the program as another user");
    QTemporaryDir dir;
    ::chmod(qPrintable(dir.path()), 0755);
    m_prefix = dir.filePath(QStringLiteral("prefix"));

    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(Q5_CMAKE_COMMAND),
        { QStringLiteral("--install"), QStringLiteral(Q5_BUILD_DIR), QStringLiteral("--prefix"), m_prefix });
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    const QString shipped = m_prefix + QStringLiteral("/share/q5config/modules");
    QVERIFY(QFileInfo(shipped + QStringLiteral("/setting/HWDef.bin")).isFile());
    QVERIFY(!QFileInfo::exists(m_prefix + QStringLiteral("/bin/modules")));
    const QMap<QString, QByteArray> installed = treeSnapshot(m_prefix);
    if (!asRoot())
        setTreeWritable(m_prefix, false);
    const auto writableAgain = qScopeGuard([this] {
        if (!asRoot())
            setTreeWritable(m_prefix, true);
    });

    // The first user: larger text in the settings, and the lighting key pressed on the keyboard,
    // which the program stores in the shown profile.
    const User first = makeUser(dir, QStringLiteral("first"), 60101);
    const QString state = first.home + QStringLiteral("/keyboard.ini");
    {
        QFile f(state);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[p0]\nledType=053F040007E03C\n"); // effect 5
    }
    if (asRoot())
        QProcess::execute(QStringLiteral("chown"), { QStringLiteral("60101:60101"), state });
    QVERIFY(start(x, first, { QStringLiteral("--virtual-keyboard=") + state }));
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());
    QVERIFY(x.waitForStart());
    QVERIFY(x.waitForStillScreen());
    QCOMPARE(settingValue(first.data(QStringLiteral("setting/apConfig.bin")), QStringLiteral("common/7")),
        QStringLiteral("0"));

    // The settings panel slides in over the page.
    const QImage noPanel = x.grab(kPanelArea);
    QVERIFY(x.click(settingsButton.x(), settingsButton.y()));
    QVERIFY(x.waitForScreenChange(noPanel, kPanelArea));
    QVERIFY(x.waitForStillScreen(kPanelArea));
    QVERIFY(x.click(largerText.x(), largerText.y()));
    QVERIFY(x.click(applyButton.x(), applyButton.y()));
    QTRY_COMPARE_WITH_TIMEOUT(
        settingValue(first.data(QStringLiteral("setting/apConfig.bin")), QStringLiteral("common/7")),
        QStringLiteral("1"), 10000);
    QCOMPARE(::kill(pid_t(x.program()->processId()), SIGUSR1), 0);
    const QList<int> pressed { 6, 63, 4, 0, 7, 224, 60 };
    QTRY_COMPARE_WITH_TIMEOUT(
        profileList(first.data(QStringLiteral("setting/p1.bin")), QStringLiteral("color/ledType")), pressed,
        10000);
    // The pages re-read the profile after the file has it.
    QVERIFY(x.waitForStillScreen());
    QVERIFY(x.click(closeButton.x(), closeButton.y()));
    int exitCode = -1;
    QVERIFY(x.waitForExit(15000, &exitCode));
    QCOMPARE(exitCode, 0);
    for (const QByteArray &bad : documentWarningMarkers())
        QVERIFY2(!x.programStderr().contains(bad), x.programStderr().constData());
    QCOMPARE(treeSnapshot(m_prefix), installed);
    if (asRoot())
        QCOMPARE(QFileInfo(first.data(QStringLiteral("setting/apConfig.bin"))).ownerId(), first.uid);

    // The second user starts from the factory files, and changes nothing of the first one's.
    const QMap<QString, QByteArray> firstFiles = treeSnapshot(first.home + QStringLiteral("/data"));
    const User second = makeUser(dir, QStringLiteral("second"), 60102);
    QVERIFY(start(x, second, { QStringLiteral("--virtual-keyboard") }));
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());
    QVERIFY(x.waitForStart());
    QVERIFY(x.waitForStillScreen());
    QCOMPARE(settingValue(second.data(QStringLiteral("setting/apConfig.bin")), QStringLiteral("common/7")),
        QStringLiteral("0"));
    QVERIFY(profileList(second.data(QStringLiteral("setting/p1.bin")), QStringLiteral("color/ledType"))
        != pressed);
    // Profiles the program has not shown yet are the shipped files as they are.
    QCOMPARE(fileContent(second.data(QStringLiteral("setting/p2.bin"))),
        fileContent(shipped + QStringLiteral("/setting/p2.bin")));
    QCOMPARE(QDir(second.data(QStringLiteral("macro"))).entryList(QDir::Files),
        QDir(shipped + QStringLiteral("/macro")).entryList(QDir::Files));
    QVERIFY(x.click(closeButton.x(), closeButton.y()));
    QVERIFY(x.waitForExit(15000, &exitCode));
    QCOMPARE(exitCode, 0);
    QCOMPARE(treeSnapshot(m_prefix), installed);
    QCOMPARE(treeSnapshot(first.home + QStringLiteral("/data")), firstFiles);
}

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_install.moc"
