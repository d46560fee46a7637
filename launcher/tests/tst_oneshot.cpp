// SPDX-License-Identifier: GPL-3.0-or-later
// q5config and the window's executable find each other and the data tree in a build tree and once
// installed; an action run through q5config loads no GUI, Quick or display library, and no bus
// library unless a window or follower may be running.
#include "oneshot.h"
#include "ownermark.h"
#include "testmodules.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class tst_OneShot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout_data();
    void layout();
    void actionLoadsNoGuiLibrary();
    void busCodeOnlyWhenAnOwnerMayRun_data();
    void busCodeOnlyWhenAnOwnerMayRun();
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

struct StatusRun {
    int code = -1;
    QByteArray out;
    QString err;
    QStringList objects; // every shared object the dynamic loader mapped, by file name
};

// q5config --status on the virtual keyboard, with no display.
StatusRun runStatus(QProcessEnvironment env)
{
    QTemporaryDir dir;
    const QString program = copyProgram(dir.path()) + QStringLiteral("/q5config");
    QProcess p;
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The dynamic loader names every object it maps, including those loaded later with dlopen.
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    p.setProcessEnvironment(env);
    p.start(program, { QStringLiteral("--virtual-keyboard"), QStringLiteral("--status") });
    StatusRun run;
    if (!p.waitForFinished(30000))
        return run;
    run.code = p.exitCode();
    run.out = p.readAllStandardOutput();
    run.err = QString::fromLocal8Bit(p.readAllStandardError());
    const QRegularExpression loaded(QStringLiteral("file=(\\S+)\\s+\\[0\\];\\s+generating link map"));
    for (auto it = loaded.globalMatch(run.err); it.hasNext();)
        run.objects.append(QFileInfo(it.next().captured(1)).fileName());
    return run;
}

bool mapsBusLibrary(const QStringList &objects)
{
    return objects.contains(QStringLiteral("libQt6DBus.so.6"))
        || objects.contains(QStringLiteral("libdbus-1.so.3"));
}
} // namespace

void tst_OneShot::layout_data()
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

void tst_OneShot::layout()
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

void tst_OneShot::actionLoadsNoGuiLibrary()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing runs and no session bus can be found: the usual action maps no bus library either.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    const StatusRun r = runStatus(env);
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains("P01"), qPrintable(r.err.right(2000)));
    // libxcb and libwayland-client come only with the focus follower's module (--follow-apps).
    const QRegularExpression unwanted(QStringLiteral(
        "libQt6(Gui|Widgets|Quick|Qml|OpenGL|Multimedia)|libX11|libxcb|libwayland|libq5focus|libEGL|libGL"));
    QVERIFY2(r.objects.contains(QStringLiteral("libQt6Core.so.6")), qPrintable(r.objects.join(' ')));
    for (const QString &object : r.objects)
        QVERIFY2(!unwanted.match(object).hasMatch(), qPrintable(object));
    QVERIFY2(!mapsBusLibrary(r.objects), qPrintable(r.objects.join(' ')));
}

void tst_OneShot::busCodeOnlyWhenAnOwnerMayRun_data()
{
    QTest::addColumn<QString>("mark"); // in a private runtime folder: "none" (no folder), "left", "held"
    QTest::addColumn<bool>("busAddress"); // a session bus address where nobody listens
    QTest::addColumn<bool>("busCode");
    QTest::newRow("no runtime folder, a bus address") << "none" << true << true;
    // A mark file of an owner that ended (or was killed) holds no lock: nobody runs.
    QTest::newRow("mark left behind") << "left" << true << false;
    // Someone holds the mark but the bus cannot be reached: the action is done here, soon.
    QTest::newRow("mark held, no bus") << "held" << true << true;
    QTest::newRow("mark held, no bus address") << "held" << false << true;
}

void tst_OneShot::busCodeOnlyWhenAnOwnerMayRun()
{
    QFETCH(QString, mark);
    QFETCH(bool, busAddress);
    QFETCH(bool, busCode);
    QTemporaryDir runtime; // made with mode 0700
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    if (busAddress)
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
            QStringLiteral("unix:path=") + runtime.filePath(QStringLiteral("nobody-listens")));
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    OwnerMark::Holder holder;
    if (mark != QLatin1String("none")) {
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QVERIFY(holder.hold());
        QVERIFY(OwnerMark::ownerMayRun());
        if (mark == QLatin1String("left"))
            holder.release();
        QCOMPARE(OwnerMark::ownerMayRun(), mark == QLatin1String("held"));
        if (before.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", before);
    }
    const StatusRun r = runStatus(env);
    QVERIFY2(r.code == 0 && r.out.contains("P01"), qPrintable(r.out + r.err.right(2000)));
    QVERIFY2(mapsBusLibrary(r.objects) == busCode, qPrintable(r.objects.join(' ')));
}

QTEST_GUILESS_MAIN(tst_OneShot)
#include "tst_oneshot.moc"
