// SPDX-License-Identifier: GPL-3.0-or-later
// The About box's facts and the status summary for bug reports, against the virtual keyboard.
#include "hid_thread.h"
#include "myqquickview.h"
#include "testmodules.h"
#include "viewsync.h"
#include "virtualkeyboard.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTest>

// Both tests build a view over a temporary module tree and compare the text of copyStatusSummary()
// with what was set up. The first drives the link through its three states with one folder for
// shipped and user data; the second has no device link and keeps the two folders apart.
class tst_ViewAbout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void summaryFollowsTheLink_data();
    void summaryFollowsTheLink();
    void installedTreeNamesBothFolders();
};

void tst_ViewAbout::summaryFollowsTheLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // These values follow from the memory set in the test: version 0x0105 reads as 01.05, and
    // profile 2, counted from 0, as the third of five, P03.
    QTest::newRow("connected") << "connected"
                               << QStringList { "Keyboard: Q5\n", "Firmware: 01.05\n",
                                      "Layout: 104 keys (layout 0)\n", "Profile: 3 of 5 (P03)\n" }
                               << QStringList { "no keyboard", "permission" };
    QTest::newRow("absent") << "absent" << QStringList { "Keyboard: no keyboard found\n" }
                            << QStringList { "Firmware:", "Layout:", "Profile:" };
    // Layout is left out of the absent list here, so this row does not settle whether that line
    // appears.
    QTest::newRow("denied")
        << "denied" << QStringList { "Keyboard: Q5 was found but cannot be opened: permission denied\n" }
        << QStringList { "Firmware:", "Profile:" };
}

// The lines of `--status` for the state the window shows, the data folder in use and how to make a
// trace; the same text lands on the clipboard.
void tst_ViewAbout::summaryFollowsTheLink()
{
    QFETCH(QString, link);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    TestModules modules;
    VirtualKeyboard keyboard;
    // A local copy: the changes reach the keyboard only through setMemory() below.
    KeyboardMemory memory = keyboard.memory();
    memory.version = 0x0105;
    memory.profile = 2;
    keyboard.setMemory(memory);
    // The denied row stays plugged in, as its message says that the keyboard was found.
    keyboard.setPlugged(link != QLatin1String("absent"));
    // Declared between the keyboard and the view, so on leaving the view is destroyed first, then
    // the link, then the keyboard whose interface it uses.
    Hid_Thread hid(keyboard.hidApi());
    hid.replaceDevices({ VirtualKeyboard::description() });
    hid.stopListener();
    myQQuickView view(nullptr, modules.paths());
    view.setDeviceLink(&hid);
    QVERIFY(syncFirmware(view));
    // Set after the sync, so the refusal replaces the state that a successful sync has left.
    if (link == QLatin1String("denied"))
        view.setPermissionDenied();
    // Confirms that the row's state was really reached before its text is judged; the row names
    // double as the link values.
    QCOMPARE(view.deviceStateMap().value("link").toString(), link);

    const QString summary = view.copyStatusSummary();
    QVERIFY2(summary.startsWith(QStringLiteral("q5config " Q5_VERSION " (Qt ")), qPrintable(summary));
    // On failure the message shows the line looked for and the whole summary.
    for (const QString &line : present)
        QVERIFY2(summary.contains(line), qPrintable(line + QStringLiteral(" in:\n") + summary));
    for (const QString &line : absent)
        QVERIFY2(!summary.contains(line), qPrintable(line + QStringLiteral(" in:\n") + summary));
    QVERIFY(summary.contains(QStringLiteral("Data folder: %1 (portable)\n")
                                 .arg(QDir::toNativeSeparators(modules.paths().userRoot()))));
    QVERIFY(summary.contains(QStringLiteral("--hid-trace=FILE")));
    QCOMPARE(QGuiApplication::clipboard()->text(), summary);
    hid.shutdown();
}

void tst_ViewAbout::installedTreeNamesBothFolders()
{
    TestModules modules;
    const QString user = modules.root() + QStringLiteral("/user");
    QVERIFY(QDir().mkpath(user));
    // Two different roots stand for an installed tree; the paths used as they come from modules
    // count as portable in the test above.
    myQQuickView view(nullptr, DataPaths(modules.paths().shippedRoot(), user));
    const QVariantMap about = view.aboutInfo();
    QCOMPARE(about.value("version").toString(), QStringLiteral(Q5_VERSION));
    QCOMPARE(about.value("dataFolder").toString(), QDir::toNativeSeparators(user));
    QCOMPARE(about.value("portable").toBool(), false);
    QVERIFY(!about.value("licence").toString().isEmpty());
    const QString summary = view.copyStatusSummary();
    // The line break right after the path matters: it proves that no "(portable)" follows.
    QVERIFY(summary.contains(QStringLiteral("Data folder: %1\n").arg(QDir::toNativeSeparators(user))));
    QVERIFY(summary.contains(
        QStringLiteral("Shipped data: %1\n").arg(QDir::toNativeSeparators(modules.paths().shippedRoot()))));
    // A view that was never given a device link reports the same as one whose keyboard is
    // unplugged.
    QVERIFY(summary.contains(QStringLiteral("Keyboard: no keyboard found\n")));
}

// The clipboard needs a GUI application, which the guiless main would not create.
QTEST_MAIN(tst_ViewAbout)
#include "tst_viewabout.moc"
