// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on an X server of its own: dragging its background moves it, the close button
// plays the closing animation and ends the program cleanly, and with animations off it closes at
// once.
#include "programfiles.h"
#include "xsession.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The closing animation with animations on: one unit of 800 ms.
constexpr int kCloseAnimationMs = 800;
// Close button of the top bar in window coordinates (27 x 27, 5 px from the right edge).
constexpr int kCloseX = 1000 - 5 - 13;
constexpr int kCloseY = 13;

bool windowPosition(XSession &x, QPoint *position)
{
    QByteArray out;
    if (!x.xdotool({ QStringLiteral("getwindowgeometry"), x.windowId() }, &out))
        return false;
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("Position: (-?\\d+),(-?\\d+)")).match(QString::fromUtf8(out));
    if (!m.hasMatch())
        return false;
    *position = QPoint(m.captured(1).toInt(), m.captured(2).toInt());
    return true;
}

// Drags in screen coordinates: the window follows the pointer, so window coordinates would shift
// under the drag.
bool dragOnScreen(XSession &x, QPoint from, QPoint to)
{
    auto moveTo = [&x](QPoint p) {
        return x.xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
            QString::number(p.y()) });
    };
    if (!moveTo(from) || !x.xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }))
        return false;
    // A hand's drag: eight moves at a steady pace, the pace being part of the input given.
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        if (!moveTo(from + (to - from) * i / steps))
            return false;
        QTest::qWait(15);
    }
    // A loaded program may handle a move only after the next one was made relative to where the
    // window then was, and overshoot. Once the window is at rest, one more move of the pointer is
    // made relative to where it really is and brings the grabbed point back under the pointer,
    // as a user's next small movement would.
    QPoint last(-1, -1);
    for (QDeadlineTimer rest(10000); !rest.hasExpired(); QTest::qWait(100)) {
        QPoint now;
        if (windowPosition(x, &now) && now == last)
            break;
        last = now;
    }
    if (!moveTo(to + QPoint(1, 0)) || !moveTo(to))
        return false;
    return x.xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") });
}

// Pixels of the area in the highlight colour of the shipped look (cyan) and in the normal text
// colour (grey).
struct TextPixels {
    int lit = 0;
    int normal = 0;
};
TextPixels textPixels(const QImage &image, const QRect &area)
{
    TextPixels count;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 100 && c.green() > 180 && c.blue() > 180)
                ++count.lit;
            else if (c.red() > 120 && qAbs(c.red() - c.green()) < 12 && qAbs(c.red() - c.blue()) < 12)
                ++count.normal;
        }
    }
    return count;
}

void verifyQuietStderr(XSession &x)
{
    const QByteArray err = x.programStderr();
    const QList<QByteArray> markers = documentWarningMarkers() << "QML";
    for (const QByteArray &bad : markers)
        QVERIFY2(!err.contains(bad), err.constData());
}

} // namespace

class tst_ShellWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dragMovesTheWindow();
    void unfoldingRowsStayUnlitUnderAStillPointer();
    void closeButtonPlaysTheClosingAnimation_data();
    void closeButtonPlaysTheClosingAnimation();
    void screenshots_data();
    void screenshots();
};

void tst_ShellWindow::dragMovesTheWindow()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    x.switchAnimationsOff();
    QVERIFY(x.startProgram());
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());
    QVERIFY(x.waitForStart());

    QPoint before;
    QVERIFY(windowPosition(x, &before));
    // A point of the window background that no control covers.
    const QPoint grab = before + QPoint(60, 500);
    QVERIFY(dragOnScreen(x, grab, grab + QPoint(100, 40)));
    QPoint after;
    QTRY_VERIFY_WITH_TIMEOUT(windowPosition(x, &after) && after == before + QPoint(100, 40), 3000);
    verifyQuietStderr(x);
}

// The skin list of the settings panel unfolds below its face while the pointer rests on the face:
// the rows slide past the pointer, and none of them may be left lit.
void tst_ShellWindow::unfoldingRowsStayUnlitUnderAStillPointer()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    QVERIFY(x.startProgram());
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());
    QVERIFY(x.waitForStart());

    QImage before = x.grab();
    QVERIFY(x.click(5 + 13, 13)); // settings button; the panel slides in over 640 ms
    QVERIFY(x.waitForScreenChange(before));
    // The skin list's face (151 x 23 at (170, 57)), then its second row "SKIN 2" below it.
    before = x.grab();
    QVERIFY(x.click(240, 68));
    QVERIFY(x.waitForScreenChange(before));
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("open.png"));
    QVERIFY(x.screenshot(shot));
    const TextPixels row = textPixels(QImage(shot), QRect(170, 103, 150, 20));
    QVERIFY2(row.lit + row.normal > 20, "the list did not open");
    QCOMPARE(row.lit, 0);
    verifyQuietStderr(x);
}

void tst_ShellWindow::closeButtonPlaysTheClosingAnimation_data()
{
    QTest::addColumn<bool>("animations");
    QTest::newRow("animations on") << true;
    QTest::newRow("animations off") << false;
}

void tst_ShellWindow::closeButtonPlaysTheClosingAnimation()
{
    QFETCH(bool, animations);
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    if (!animations)
        x.switchAnimationsOff();
    QVERIFY(x.startProgram());
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());
    QVERIFY(x.waitForStart());

    QElapsedTimer clock;
    clock.start();
    QVERIFY(x.click(kCloseX, kCloseY));
    const qint64 clicked = clock.elapsed(); // the click happened at some point before this
    QPoint position;
    while (windowPosition(x, &position) && clock.elapsed() < 10000)
        ;
    const qint64 windowGone = clock.elapsed();
    int exitCode = -1;
    QVERIFY2(x.waitForExit(10000, &exitCode), x.programStderr().constData());
    qInfo("click sent within %lld ms, window closed at %lld ms, program ended at %lld ms", clicked,
        windowGone, clock.elapsed());
    QCOMPARE(exitCode, 0);
    if (animations) {
        QVERIFY2(windowGone >= kCloseAnimationMs, qPrintable(QString::number(windowGone)));
    } else {
        // The switched-off close is the short one; how long the window takes to go depends on
        // the machine's load, so the program's own account of it is what is checked.
        QVERIFY2(x.programStderr().contains("q5.ui: closing in 10 ms"), x.programStderr().constData());
    }
    verifyQuietStderr(x);
}

void tst_ShellWindow::screenshots_data()
{
    QTest::addColumn<int>("skin");
    QTest::newRow("skin1") << 1;
    QTest::newRow("skin2") << 2;
}

// The window's states for the documentation; runs only when Q5_SCREENSHOT_DIR names a directory.
void tst_ShellWindow::screenshots()
{
    QFETCH(int, skin);
    const QString dir = qEnvironmentVariable("Q5_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("Q5_SCREENSHOT_DIR not set");
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    {
        QSettings config(x.modulesPath(QStringLiteral("setting/apConfig.bin")), QSettings::IniFormat);
        config.setValue(QStringLiteral("common/1"), skin);
        config.setValue(QStringLiteral("common/3"), 1);
    }
    QVERIFY(x.startProgram());
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());
    QVERIFY(x.waitForStart());
    const QString prefix = dir + QStringLiteral("/shell-skin") + QString::number(skin) + QLatin1Char('-');
    // Previews keep the lighting pages moving: only the menu's hover highlight has to go first.
    auto shoot = [&](const char *name) {
        x.moveTo(990, 590); // no hover highlight in the picture
        QVERIFY(x.waitForStillScreen(QRect(0, 0, 170, 600)));
        QVERIFY(x.screenshot(prefix + QLatin1String(name) + QStringLiteral(".png")));
    };
    shoot("start"); // the key page opens at the first start
    shoot("page-keys");

    // Function menu rows: 150 x 37 at (8, 160), 10 px apart.
    const char *pages[] = { "page-keys", "page-macro", "page-color", "page-backlight" };
    for (int row = 1; row < 4; ++row) {
        const QByteArray shown = "page shown " + QByteArray::number(row);
        const int seen = x.logCount(shown);
        QVERIFY(x.click(83, 160 + 18 + 47 * row));
        QVERIFY(x.waitForLog(shown, seen));
        shoot(pages[row]);
    }
    QImage menu = x.grab(QRect(0, 0, 170, 600));
    QVERIFY(x.click(83, 160 + 18 + 47 * 3)); // the open row closes the page again
    QVERIFY(x.waitForScreenChange(menu, QRect(0, 0, 170, 600)));
    shoot("page-none");

    const QImage before = x.grab();
    QVERIFY(x.click(5 + 13, 13)); // settings button
    QVERIFY(x.waitForScreenChange(before));
    shoot("settings");
    verifyQuietStderr(x);
}

QTEST_GUILESS_MAIN(tst_ShellWindow)
#include "tst_shellwindow.moc"
