// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the portable or installed layout, and giving a new user the shipped settings.
#include "datalayout.h"
#include "programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

// A shipped tree with one file of each kind.
QString makeShipped(const QTemporaryDir &dir)
{
    const QString shipped = dir.filePath(QStringLiteral("share/modules"));
    for (const char *name : { "apConfig.bin", "apConfigD.bin", "p1.bin", "p2.bin", "p10.bin", "pD.bin",
             "HWDef.bin", "KeyCodeDef.bin" })
        writeFile(
            shipped + QStringLiteral("/setting/") + QLatin1String(name), QByteArray("[common]\nf=") + name);
    writeFile(shipped + QStringLiteral("/macro/Macro. 001.bin"), "[config]\nindex=0\n");
    writeFile(shipped + QStringLiteral("/i18n/lang_031000.ini"), "[common]\n");
    return shipped;
}

} // namespace

class TestDataLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choose_data();
    void choose();
    void userDataHome_data();
    void userDataHome();
    void seedCopiesOnlyTheUsersFiles();
    void seedKeepsTheUsersChangesAndDeletions();
    void seedFailureIsReported();
};

void TestDataLayout::choose_data()
{
    QTest::addColumn<bool>("besideExists");
    QTest::addColumn<bool>("besideWritable");
    QTest::addColumn<QString>("shipped");
    QTest::addColumn<QString>("user");
    QTest::newRow("writable beside the program: portable") << true << true << "bin/modules"
                                                           << "bin/modules";
    QTest::newRow("read-only beside the program") << true << false << "bin/modules"
                                                  << "home/q5config";
    QTest::newRow("nothing beside the program: installed") << false << false << "share/modules"
                                                           << "home/q5config";
}

void TestDataLayout::choose()
{
    QFETCH(bool, besideExists);
    QFETCH(bool, besideWritable);
    QFETCH(QString, shipped);
    QFETCH(QString, user);
    QTemporaryDir dir;
    if (besideExists)
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bin/modules"))));
    const DataPaths paths = DataLayout::choose(dir.filePath(QStringLiteral("bin/modules")), besideWritable,
        dir.filePath(QStringLiteral("share/modules")), dir.filePath(QStringLiteral("home/q5config")));
    QCOMPARE(paths.shippedRoot(), dir.filePath(shipped));
    QCOMPARE(paths.userRoot(), dir.filePath(user));
    QCOMPARE(paths.isPortable(), shipped == user);
}

void TestDataLayout::userDataHome_data()
{
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("expected"); // under HOME
    QTest::newRow("absolute") << "<home>/data"
                              << "data";
    QTest::newRow("unset") << ""
                           << ".local/share";
    QTest::newRow("relative is ignored") << "data"
                                         << ".local/share";
}

void TestDataLayout::userDataHome()
{
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, expected);
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (oldXdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldXdg);
    });
    qputenv("HOME", home.path().toLocal8Bit());
    if (xdgDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", QString(xdgDataHome).replace("<home>", home.path()).toLocal8Bit());
    QCOMPARE(DataLayout::userDataHome(), home.filePath(expected));
    QCOMPARE(DataLayout::forProgram(home.filePath("bin")).userRoot(), home.filePath(expected + "/q5config"));
}

void TestDataLayout::seedCopiesOnlyTheUsersFiles()
{
    QTemporaryDir dir;
    const QString shipped = makeShipped(dir);
    const QMap<QString, QByteArray> before = treeSnapshot(shipped);
    const DataPaths paths(shipped, dir.filePath(QStringLiteral("home/q5config")));

    QString error;
    QVERIFY(DataLayout::seedUserTree(paths, &error));
    QVERIFY(error.isEmpty());
    const QMap<QString, QByteArray> user = treeSnapshot(paths.userRoot());
    QCOMPARE(user.keys(),
        (QStringList { "macro", "macro/Macro. 001.bin", "setting", "setting/apConfig.bin", "setting/p1.bin",
            "setting/p10.bin", "setting/p2.bin" }));
    for (auto it = user.cbegin(); it != user.cend(); ++it)
        QCOMPARE(it.value(), before.value(it.key()));
    QCOMPARE(treeSnapshot(shipped), before);
    QVERIFY(QFileInfo(paths.apConfig()).isWritable());
    // Nothing of the staging is left beside the user's files.
    QCOMPARE(QDir(paths.userRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList { "macro", "setting" }));

    // The portable layout has nothing to seed.
    QVERIFY(DataLayout::seedUserTree(DataPaths(dir.filePath(QStringLiteral("portable")))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("portable"))));
}

void TestDataLayout::seedKeepsTheUsersChangesAndDeletions()
{
    QTemporaryDir dir;
    const DataPaths paths(makeShipped(dir), dir.filePath(QStringLiteral("home/q5config")));
    QVERIFY(DataLayout::seedUserTree(paths));
    QVERIFY(writeFile(paths.apConfig(), "[common]\ntotal=0\n"));
    QVERIFY(QFile::remove(paths.profile(1)));
    QVERIFY(QFile::remove(paths.user(QStringLiteral("macro/Macro. 001.bin"))));

    QVERIFY(DataLayout::seedUserTree(paths));
    QCOMPARE(fileContent(paths.apConfig()), QByteArray("[common]\ntotal=0\n"));
    QVERIFY(QDir(paths.macroDirectory()).isEmpty());
    // A profile the user's tree lacks (a newer version ships more) is the shipped one.
    QCOMPARE(fileContent(paths.profile(1)), QByteArray("[common]\nf=p2.bin"));

    // A part the user's tree lacks as a whole comes back from the shipped copy.
    QVERIFY(QDir(paths.macroDirectory()).removeRecursively());
    QVERIFY(DataLayout::seedUserTree(paths));
    QVERIFY(QFileInfo::exists(paths.user(QStringLiteral("macro/Macro. 001.bin"))));
    QCOMPARE(fileContent(paths.apConfig()), QByteArray("[common]\ntotal=0\n"));
}

void TestDataLayout::seedFailureIsReported()
{
    QTemporaryDir dir;
    const QString blocked = dir.filePath(QStringLiteral("home"));
    QVERIFY(writeFile(blocked, "a file where the folder should be"));
    const DataPaths paths(makeShipped(dir), blocked + QStringLiteral("/q5config"));
    QString error;
    QVERIFY(!DataLayout::seedUserTree(paths, &error));
    QVERIFY2(error.contains(blocked), qPrintable(error));
    QCOMPARE(fileContent(blocked), QByteArray("a file where the folder should be"));
}

QTEST_MAIN(TestDataLayout)
#include "tst_datalayout.moc"
