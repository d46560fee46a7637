// SPDX-License-Identifier: GPL-3.0-or-later
// The window on screens smaller than its layout: with QT_SCALE_FACTOR=2 on 1280 x 800 (640 x 400
// logical pixels) and on 1024 x 600 the whole window is on screen, and its close button, drawn
// where the scaled layout puts it, closes it.
//
// With Q5_SCREENSHOT_DIR set, each screen is photographed with the key page and with the settings
// panel open.
#include "programfiles.h"
#include "xsession.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

class tst_FitScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeWindowOnScreen_data();
    void wholeWindowOnScreen();
};

void tst_FitScreen::wholeWindowOnScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("scaleFactor");
    QTest::addColumn<QString>("name");
    QTest::newRow("scale factor 2 on 1280x800")
        << QSize(1280, 800) << 2 << QStringLiteral("fit-scale2-1280x800");
    QTest::newRow("1024x600") << QSize(1024, 600) << 1 << QStringLiteral("fit-1024x600");
}

void tst_FitScreen::wholeWindowOnScreen()
{
    QFETCH(QSize, screen);
    QFETCH(int, scaleFactor);
    QFETCH(QString, name);
    XSession x(screen);
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    {
        QSettings config(x.modulesPath(QStringLiteral("setting/apConfig.bin")), QSettings::IniFormat);
        config.setValue(QStringLiteral("common/3"), 1); // animations off
    }
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scaleFactor));
    QVERIFY(x.startProgram({ QStringLiteral("--virtual-keyboard") }, env));
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());

    QByteArray out;
    QVERIFY(
        x.xdotool({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), x.windowId() }, &out));
    const auto field = [&](const char *key) {
        const QRegularExpression re(QStringLiteral("%1=(-?\\d+)").arg(QLatin1String(key)));
        return re.match(QString::fromLatin1(out)).captured(1).toInt();
    };
    const QRect window(field("X"), field("Y"), field("WIDTH"), field("HEIGHT"));
    QVERIFY2(QRect(QPoint(0, 0), screen).contains(window), out.constData());
    // The layout keeps its proportions: 1000 x 600 scaled as a whole.
    QVERIFY2(qAbs(window.width() * 600 - window.height() * 1000) <= 1000 * 2, out.constData());

    const double scale = double(window.width()) / 1000;
    const QString dir = qEnvironmentVariable("Q5_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    // The whole screen, for the documentation.
    const auto photograph = [&](const QString &suffix) {
        if (!dir.isEmpty())
            QVERIFY(x.screenshot(dir + QLatin1Char('/') + name + suffix + QStringLiteral(".png"), QRect()));
    };
    QVERIFY(x.waitForStart());
    QVERIFY(x.moveTo(screen.width() - 1, screen.height() - 1));
    QVERIFY(x.waitForStillScreen());
    photograph(QString());

    // The settings button (27 x 27 at 5, 0 of the layout) opens the panel.
    const QImage before = x.grab();
    QVERIFY(x.click(int((5 + 13) * scale), int(13 * scale)));
    QVERIFY(x.moveTo(screen.width() - 1, screen.height() - 1));
    QVERIFY2(x.waitForScreenChange(before), "the settings button did not open the panel");
    photograph(QStringLiteral("-settings"));

    // The close button: 27 x 27 at the top right, 5 px in.
    QVERIFY(x.click(int((1000 - 5 - 13) * scale), int(13 * scale)));
    int exitCode = -1;
    QVERIFY2(x.waitForExit(10000, &exitCode), "the close button did not close the window");
    QCOMPARE(exitCode, 0);
    const QByteArray err = x.programStderr();
    for (const QByteArray &bad : documentWarningMarkers())
        QVERIFY2(!err.contains(bad), err.constData());
}

QTEST_GUILESS_MAIN(tst_FitScreen)
#include "tst_fitscreen.moc"
