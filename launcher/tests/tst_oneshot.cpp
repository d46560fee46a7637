// SPDX-License-Identifier: GPL-3.0-or-later
// q5config and the window's executable find each other and the data tree in a build tree and once
// installed; an action run through q5config loads no GUI, Quick or display library.
#include "oneshot.h"
#include "testmodules.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestOneShot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout_data();
    void layout();
    void actionLoadsNoGuiLibrary();
};

namespace {
void makeExecutable(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}
} // namespace

void TestOneShot::layout_data()
{
    QTest::addColumn<QStringList>("files"); // executables made, relative to the temporary root
    QTest::addColumn<QStringList>("plainFiles"); // files that cannot be run
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("windowDir");
    QTest::addColumn<QString>("expectedWindow");
    QTest::addColumn<QString>("expectedProgramDir");

    const QString installedWindowDir = QDir::cleanPath(QStringLiteral("usr/bin/" Q5_WINDOW_FROM_PROGRAM));
    QTest::newRow("build tree: side by side")
        << QStringList { "bin/q5config", "bin/q5config-window" } << QStringList() << "bin"
        << "bin"
        << "bin/q5config-window"
        << "bin";
    QTest::newRow("installed") << QStringList { "usr/bin/q5config", installedWindowDir + "/q5config-window" }
                               << QStringList() << "usr/bin" << installedWindowDir
                               << installedWindowDir + "/q5config-window"
                               << "usr/bin";
    // A file that cannot be run is not the window.
    QTest::newRow("not executable beside")
        << QStringList { "usr/bin/q5config" } << QStringList { "usr/bin/q5config-window" } << "usr/bin"
        << installedWindowDir << installedWindowDir + "/q5config-window"
        << "usr/bin";
}

void TestOneShot::layout()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, plainFiles);
    QFETCH(QString, programDir);
    QFETCH(QString, windowDir);
    QFETCH(QString, expectedWindow);
    QFETCH(QString, expectedProgramDir);
    QTemporaryDir root;
    for (const QString &file : files)
        makeExecutable(root.filePath(file));
    for (const QString &file : plainFiles) {
        QFile plain(root.filePath(file));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    QCOMPARE(windowExecutable(root.filePath(programDir)), root.filePath(expectedWindow));
    QCOMPARE(programDirFromWindow(root.filePath(windowDir)), root.filePath(expectedProgramDir));
}

void TestOneShot::actionLoadsNoGuiLibrary()
{
    QTemporaryDir dir;
    const QString program = copyProgram(dir.path()) + QStringLiteral("/q5config");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The dynamic loader names every object it maps, including those loaded later with dlopen.
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    p.setProcessEnvironment(env);
    p.start(program, { QStringLiteral("--virtual-keyboard"), QStringLiteral("--status") });
    QVERIFY(p.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QCOMPARE(p.exitCode(), 0);
    QVERIFY2(p.readAllStandardOutput().contains("P01"), qPrintable(err.right(2000)));

    const QRegularExpression loaded(QStringLiteral("file=(\\S+)\\s+\\[0\\];\\s+generating link map"));
    // libxcb and libwayland-client come only with the focus follower's module (--follow-apps).
    const QRegularExpression unwanted(QStringLiteral(
        "libQt6(Gui|Widgets|Quick|Qml|OpenGL|Multimedia)|libX11|libxcb|libwayland|libq5focus|libEGL|libGL"));
    QStringList objects;
    for (auto it = loaded.globalMatch(err); it.hasNext();)
        objects.append(it.next().captured(1));
    QVERIFY2(objects.contains(QStringLiteral("libQt6Core.so.6")), qPrintable(objects.join(' ')));
    for (const QString &object : objects)
        QVERIFY2(!unwanted.match(object).hasMatch(), qPrintable(object));
}

QTEST_GUILESS_MAIN(TestOneShot)
#include "tst_oneshot.moc"
