// SPDX-License-Identifier: GPL-3.0-or-later
// The focus back end each kind of session gets, the one fed by reports from a desktop's script, and
// application names made safe for log lines.
#include "focusbackends.h"
#include "focusreports.h"

#include <QSignalSpy>
#include <QtTest>

class tst_FocusWatcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void backEndChosenBySession_data();
    void backEndChosenBySession();
    void reportsAnnounceEachChangeOnce();
    void logTextIsShortAndPrintable_data();
    void logTextIsShortAndPrintable();
};

// The X11 and wlroots back ends come from the module the build puts beside the program.
void tst_FocusWatcher::initTestCase()
{
    FocusWatcher::setModuleDirectories({ QString::fromLocal8Bit(qgetenv("Q5_BIN_DIR")) });
}

void tst_FocusWatcher::backEndChosenBySession_data()
{
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<QString>("backend"); // empty: none, with a reason

    // No compositor listens on the Wayland socket named here, so no wlroots back end is found.
    const QByteArray absent = "q5-no-compositor-" + QByteArray::number(QCoreApplication::applicationPid());
    QTest::newRow("KDE Plasma") << QByteArray("wayland") << absent << QByteArray() << QByteArray("KDE")
                                << QStringLiteral("KDE PLASMA");
    QTest::newRow("GNOME, listed second") << QByteArray("wayland") << absent << QByteArray(":1")
                                          << QByteArray("ubuntu:GNOME") << QStringLiteral("GNOME");
    QTest::newRow("Wayland set, session type not")
        << QByteArray() << absent << QByteArray() << QByteArray("gnome") << QStringLiteral("GNOME");
    // XWayland's DISPLAY shows only X clients: not a way to follow a Wayland desktop.
    QTest::newRow("other Wayland desktop with XWayland")
        << QByteArray("wayland") << absent << QByteArray(":1") << QByteArray("weston") << QString();
    QTest::newRow("X11 session") << QByteArray("x11") << QByteArray() << QByteArray(":99")
                                 << QByteArray("GNOME") << QStringLiteral("X11");
    QTest::newRow("no session") << QByteArray("tty") << QByteArray() << QByteArray() << QByteArray()
                                << QString();
}

void tst_FocusWatcher::backEndChosenBySession()
{
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, desktop);
    QFETCH(QString, backend);
    const auto set = [](const char *name, const QByteArray &value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("XDG_SESSION_TYPE", sessionType);
    set("WAYLAND_DISPLAY", waylandDisplay);
    set("DISPLAY", display);
    set("XDG_CURRENT_DESKTOP", desktop);
    qunsetenv("SWAYSOCK");

    QString reason;
    const std::unique_ptr<FocusWatcher> watcher = FocusWatcher::create(&reason);
    if (backend.isEmpty()) {
        QVERIFY(!watcher);
        QVERIFY(!reason.isEmpty());
    } else {
        QVERIFY2(watcher, qPrintable(reason));
        QCOMPARE(watcher->name(), backend);
        QVERIFY(reason.isEmpty());
    }
}

void tst_FocusWatcher::reportsAnnounceEachChangeOnce()
{
    const std::unique_ptr<FocusWatcher> watcher = makeReportedFocusWatcher(QStringLiteral("GNOME"));
    QSignalSpy changes(watcher.get(), &FocusWatcher::activeWindowChanged);
    QVERIFY(watcher->start());
    QCOMPARE(changes.size(), 0); // nothing is known before the first report
    const QString tooLong(300, QLatin1Char('x'));
    for (const QString &appId : { QStringLiteral("firefox"), QStringLiteral("firefox"),
             QStringLiteral("org.kde.konsole"), QString(), tooLong, QStringLiteral("firefox") })
        FocusReports::instance().report(appId);

    const QStringList announced { QStringLiteral("firefox"), QStringLiteral("org.kde.konsole"), QString(),
        tooLong, QStringLiteral("firefox") };
    QCOMPARE(changes.size(), announced.size());
    for (int i = 0; i < announced.size(); ++i) {
        QCOMPARE(changes.at(i).at(0).toString(), QString());
        QCOMPARE(changes.at(i).at(1).toString(), announced.at(i));
    }
    // The applications reported, the latest first; no empty or overlong names.
    const QList<OpenWindow> open = watcher->openWindows();
    QCOMPARE(open.size(), 2);
    QCOMPARE(open.at(0).windowClass, QStringLiteral("firefox"));
    QCOMPARE(open.at(1).windowClass, QStringLiteral("org.kde.konsole"));
}

void tst_FocusWatcher::logTextIsShortAndPrintable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("logged");
    QTest::newRow("plain") << QStringLiteral("org.gnome.Nautilus") << QStringLiteral("org.gnome.Nautilus");
    QTest::newRow("a line break cannot fake a log line")
        << QStringLiteral("game\nfollow: x -> profile 9") << QStringLiteral("game?follow: x -> profile 9");
    QTest::newRow("overlong") << QString(5000, QLatin1Char('a'))
                              << QString(64, QLatin1Char('a')) + QStringLiteral("...(5000 characters)");
}

void tst_FocusWatcher::logTextIsShortAndPrintable()
{
    QFETCH(QString, name);
    QFETCH(QString, logged);
    QCOMPARE(FocusWatcher::logText(name), logged);
}

QTEST_GUILESS_MAIN(tst_FocusWatcher)
#include "tst_focuswatcher.moc"
