// SPDX-License-Identifier: GPL-3.0-or-later
// Install without a place to capture from fails quietly and leaves the module usable.
#include "inputhooks.h"

#include <QTest>

// Runs the hook installation once per data row, with DISPLAY unset or naming a display that gives
// no answer. Both values of the install argument must return false, and remove is called after
// each failed attempt, so the second try also shows that the first left nothing blocking.
class tst_InputHooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void installWithoutDisplayFailsQuietly_data();
    void installWithoutDisplayFailsQuietly();
};

void tst_InputHooks::installWithoutDisplayFailsQuietly_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::newRow("no DISPLAY (Wayland only, headless)") << QByteArray();
    QTest::newRow("display that does not answer") << QByteArray(":9999");
}

void tst_InputHooks::installWithoutDisplayFailsQuietly()
{
    QFETCH(QByteArray, display);
    const QByteArray previous = qgetenv("DISPLAY");
    // A null row value has to unset the variable, since qputenv would leave it present but empty.
    if (display.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", display);
    QVERIFY(!inputhooks::install(true));
    inputhooks::remove();
    QVERIFY(!inputhooks::install(false));
    inputhooks::remove();
    qputenv("DISPLAY", previous);
}

QTEST_GUILESS_MAIN(tst_InputHooks)
#include "tst_inputhooks.moc"
