// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on an X server of its own, started from another directory: it starts with
// the virtual keyboard, shows its 1000 x 600 window and says nothing alarming on stderr; as shipped
// and with animations off, when the first screen is made right behind the first frame.
#include "programfiles.h"
#include "xsession.h"

#include <QtTest>

class tst_Startup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsItsWindowQuietly_data();
    void showsItsWindowQuietly();
};

void tst_Startup::showsItsWindowQuietly_data()
{
    QTest::addColumn<bool>("animationsOff");
    QTest::newRow("as shipped") << false;
    QTest::newRow("animations off") << true;
}

void tst_Startup::showsItsWindowQuietly()
{
    QFETCH(bool, animationsOff);
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    if (animationsOff) {
        QSettings apConfig(x.modulesPath(QStringLiteral("setting/apConfig.bin")), QSettings::IniFormat);
        apConfig.setValue(QStringLiteral("common/3"), 1);
    }
    QVERIFY(x.startProgram());
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());

    QByteArray geometry;
    QVERIFY(x.xdotool({ QStringLiteral("getwindowgeometry"), x.windowId() }, &geometry));
    QVERIFY2(geometry.contains("1000x600"), geometry.constData());

    // Started from another directory, it still finds its modules/ tree: the title comes from there.
    QByteArray title;
    QVERIFY(x.xdotool({ QStringLiteral("getwindowname"), x.windowId() }, &title));
    QCOMPARE(title.trimmed(), QByteArray("Q5 Keyboard Configuration"));

    QVERIFY(x.waitForStart());
    const QByteArray err = x.programStderr();
    // The sounds have come up by now: their module was found beside the program.
    const QList<QByteArray> markers = documentWarningMarkers() << "QML"
                                                               << "sound module";
    for (const QByteArray &bad : markers)
        QVERIFY2(!err.contains(bad), err.constData());

    // The 【 】 of the first screen's texts come from the program's own font: no CJK face (megabytes)
    // is opened for them, as it would be for a text laid out before that font was set up.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(x.program()->processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY(!maps.readAll().contains("CJK"));
}

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
