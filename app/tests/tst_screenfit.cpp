// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenfit.h"

#include <QtTest>

// Runs fitToScreen() for a fixed 1000 by 600 layout against a table of screen areas and window
// positions. The test slot fetches each row by column name, so a column and its QFETCH must agree
// in name and type. In the rows the scale is the smaller of the two side ratios and stops at 1:
// 640 by 400 gives min(0.64, 0.667) = 0.64.
class tst_ScreenFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fitsTheAvailableArea_data();
    void fitsTheAvailableArea();
};

void tst_ScreenFit::fitsTheAvailableArea_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("large screen: unscaled, left in place")
        << QRect(0, 0, 1920, 1080) << QPoint(100, 50) << 1.0 << QRect(100, 50, 1000, 600);
    QTest::newRow("exactly the layout")
        << QRect(0, 0, 1000, 600) << QPoint(0, 0) << 1.0 << QRect(0, 0, 1000, 600);
    // QT_SCALE_FACTOR=2 on 1280 x 800 leaves 640 x 400 logical pixels.
    QTest::newRow("scale factor 2 on 1280x800")
        << QRect(0, 0, 640, 400) << QPoint(0, 0) << 0.64 << QRect(0, 0, 640, 384);
    // A panel takes the top 24 px of a 1024 x 600 screen: the height decides.
    QTest::newRow("1024x600 with a panel")
        << QRect(0, 24, 1024, 576) << QPoint(0, 0) << 0.96 << QRect(0, 24, 960, 576);
    // At x 900 the window would end at 1900, so x becomes 1280 - 1000 = 280; likewise y becomes
    // 800 - 600 = 200.
    QTest::newRow("pushed back from the right and bottom")
        << QRect(0, 0, 1280, 800) << QPoint(900, 700) << 1.0 << QRect(280, 200, 1000, 600);
    QTest::newRow("second screen to the right")
        << QRect(1920, 0, 1024, 768) << QPoint(0, 0) << 1.0 << QRect(1920, 0, 1000, 600);
    QTest::newRow("no screen area: unchanged") << QRect() << QPoint(5, 5) << 1.0 << QRect(5, 5, 1000, 600);
}

void tst_ScreenFit::fitsTheAvailableArea()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, position);
    QFETCH(double, scale);
    QFETCH(QRect, geometry);
    const ScreenFit fit = fitToScreen(QSize(1000, 600), available, position);
    QVERIFY2(qAbs(fit.scale - scale) < 1e-9, qPrintable(QString::number(fit.scale)));
    QCOMPARE(fit.geometry, geometry);
    // An empty area contains no rectangle, so the row without a screen is not held to this.
    if (!available.isEmpty())
        QVERIFY(available.contains(fit.geometry));
}

QTEST_APPLESS_MAIN(tst_ScreenFit)
#include "tst_screenfit.moc"
