// SPDX-License-Identifier: GPL-3.0-or-later
// The lighting pages in the real program against the virtual keyboard: an effect chosen and
// applied reaches the keyboard's memory and the profile file; a painted picture is sent as its
// four colour planes. With Q5_SCREENSHOT_DIR set, screenshots of both pages are written there.
#include "programfiles.h"
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Window coordinates of the controls (page area at 171, 96; lists unfold in 22 px rows).
constexpr int MenuX = 83;
constexpr int MenuColorY = 272;
constexpr int MenuBacklightY = 319;
constexpr int EffectListX = 280;
constexpr int EffectListY = 181;
constexpr int ListRow = 22;
constexpr int ApplyX = 788;
constexpr int ApplyY = 257;
constexpr int PaletteEntry0X = 647;
constexpr int PaletteY = 136;
constexpr int ColorBarX = 637;
constexpr int ColorBarWidth = 280;
constexpr int ColorBarY = 165;
// The face of the effect list and its first rows, clear of the keyboard picture and its preview.
constexpr QRect EffectListTop(EffectListX - 100, EffectListY - 11, 200, 4 * ListRow);
const QByteArray InputEnabled = "q5.ui: input enabled";
// The caption of key A (layout 56, 112; 30 x 30).
constexpr QRect KeyACaption(255, 434, 15, 12);
// The F1 .. F4 keys of the keyboard picture (key x 64 .. 190 at y 0 .. 30 in the layout).
constexpr int KeysLeft = 191;
constexpr int KeysTop = 313;

// The documents said nothing alarming while the pages were used.
void verifyQuietStderr(XSession &x)
{
    const QByteArray err = x.programStderr();
    for (const QByteArray &bad : documentWarningMarkers())
        QVERIFY2(!err.contains(bad), err.constData());
}

// Whether some pixel of the area is clearly red (the key caption lit in palette entry 0).
bool hasRedPixel(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                return true;
        }
    }
    return false;
}

void writeState(const QString &file, const QByteArray &ledType)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[p0]\nledType=" + ledType.toHex().toUpper() + "\n");
}

} // namespace

class tst_Lighting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void appliedEffectReachesTheKeyboard();
    void paintedPictureIsSentAsFourPlanes();
    void pressedKeyLightsInTheDarkenPreview();

private:
    bool startOnColorPage(XSession &x, const QString &stateFile);
    void screenshot(XSession &x, const char *name);
    QTemporaryDir m_dir;
};

bool tst_Lighting::startOnColorPage(XSession &x, const QString &stateFile)
{
    x.switchAnimationsOff();
    if (!x.startProgram({ QStringLiteral("--virtual-keyboard=") + stateFile }) || !x.waitForWindow()
        || !x.waitForStart())
        return false;
    const int shown = x.logCount("page shown 2");
    return x.click(MenuX, MenuColorY) && x.waitForLog("page shown 2", shown);
}

void tst_Lighting::screenshot(XSession &x, const char *name)
{
    const QString dir = qEnvironmentVariable("Q5_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(x.screenshot(QDir(dir).filePath(QString::fromLatin1(name))));
}

void tst_Lighting::appliedEffectReachesTheKeyboard()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    const QString state = m_dir.filePath(QStringLiteral("effect.ini"));
    // BREATHING, full brightness, speed 4, LOOP; backlight bytes to be kept
    writeState(state, QByteArray::fromHex("013F040007A265"));
    QVERIFY2(startOnColorPage(x, state), x.programStderr().constData());

    // EFFECTS is chosen already; open the effect list and pick INDUCTION BRIGHTEN (row 6)
    QImage list = x.grab(EffectListTop);
    QVERIFY(x.click(EffectListX, EffectListY));
    QVERIFY2(x.waitForScreenChange(list, EffectListTop), "the effect list did not unfold");
    list = x.grab(EffectListTop);
    QVERIFY(x.click(EffectListX, EffectListY + ListRow * 7));
    QVERIFY2(x.waitForScreenChange(list, EffectListTop), "the effect list did not fold");
    screenshot(x, "lighting-effects.png");
    const int enabled = x.logCount(InputEnabled);
    QVERIFY(x.click(ApplyX, ApplyY));

    const QByteArray expected = QByteArray::fromHex("063F040007A265");
    QTRY_COMPARE_WITH_TIMEOUT(stateBlock(state, QStringLiteral("p0/ledType")), expected, 10000);
    const QString profile = x.modulesPath(QStringLiteral("setting/p1.bin"));
    QTRY_COMPARE_WITH_TIMEOUT(profileList(profile, QStringLiteral("color/ledType")),
        QList<int>({ 6, 63, 4, 0, 7, 0xA2, 0x65 }), 10000);

    // the backlight page, once the busy protection of the apply has ended
    QVERIFY(x.waitForLog(InputEnabled, enabled));
    const int shown = x.logCount("page shown 3");
    QVERIFY(x.click(MenuX, MenuBacklightY));
    QVERIFY(x.waitForLog("page shown 3", shown));
    screenshot(x, "lighting-backlight.png");

    verifyQuietStderr(x);
}

void tst_Lighting::paintedPictureIsSentAsFourPlanes()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    const QString state = m_dir.filePath(QStringLiteral("picture.ini"));
    // USER DEFINE 2 (picture index 1), full brightness
    writeState(state, QByteArray::fromHex("343F040000E03C"));
    QVERIFY2(startOnColorPage(x, state), x.programStderr().constData());
    const QByteArray before = stateBlock(state, QStringLiteral("p0/picture1"));

    // palette entry 0 becomes green from the start of the colour bar's green band: (0, 255, 3)
    QVERIFY(x.click(PaletteEntry0X, PaletteY));
    QVERIFY(x.click(ColorBarX + ColorBarWidth * 3 / 8, ColorBarY));
    // paint F1 .. F4 (matrix positions 1 .. 4) with one drag
    QVERIFY(x.drag(KeysLeft + 64 + 5, KeysTop + 10, KeysLeft + 160 + 20, KeysTop + 20));
    screenshot(x, "lighting-painting.png");
    QVERIFY(x.click(ApplyX, ApplyY));

    // The picture travels plane by plane: wait until every plane holds what was painted.
    const auto painted = [](const QByteArray &p) {
        if (p.size() != 512)
            return false;
        for (int m = 1; m <= 4; ++m) {
            if (uchar(p[m]) != 0x10 || uchar(p[128 + m]) != 0 || uchar(p[256 + m]) != 63
                || uchar(p[384 + m]) != 0)
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(painted(stateBlock(state, QStringLiteral("p0/picture1"))), 10000);
    const QByteArray picture = stateBlock(state, QStringLiteral("p0/picture1"));
    QCOMPARE(picture.size(), 512);
    for (int m = 1; m <= 4; ++m) {
        QCOMPARE(int(uchar(picture[m])), 0x10); // plane 0: mode
        QCOMPARE(int(uchar(picture[128 + m])), 0); // plane 1: R / 4
        QCOMPARE(int(uchar(picture[256 + m])), 63); // plane 2: G / 4
        QCOMPARE(int(uchar(picture[384 + m])), 0); // plane 3: B / 4
    }
    // keys outside the drag keep what the picture held
    if (before.size() == 512) {
        for (int plane = 0; plane < 4; ++plane) {
            QCOMPARE(picture[plane * 128 + 0], before[plane * 128 + 0]);
            QCOMPARE(picture[plane * 128 + 5], before[plane * 128 + 5]);
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(
        profileList(x.modulesPath(QStringLiteral("setting/p1.bin")), QStringLiteral("color/ledType"))
            .value(0),
        0x34, 10000);
    verifyQuietStderr(x);
}

void tst_Lighting::pressedKeyLightsInTheDarkenPreview()
{
#ifndef Q5_HAVE_INPUT_CAPTURE
    QSKIP("built without the X11 input capture");
#endif
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    const QString state = m_dir.filePath(QStringLiteral("darken.ini"));
    // INDUCTION DARKEN, full brightness, speed 4 (132 ms ticks: a lit key fades over about 4 s),
    // colour entry 0
    writeState(state, QByteArray::fromHex("033F040000E03C"));
    QVERIFY2(startOnColorPage(x, state), x.programStderr().constData());
    QVERIFY(x.moveTo(600, 50));
    const QString shot = m_dir.filePath(QStringLiteral("darken.png"));
    QVERIFY(x.screenshot(shot));
    QVERIFY(!hasRedPixel(QImage(shot), KeyACaption));

    QVERIFY(x.key(QStringLiteral("a")));
    // The key lights at once and fades over about 4 s.
    QTRY_VERIFY2_WITH_TIMEOUT(hasRedPixel(x.grab(), KeyACaption), "key A did not light up", 3000);
    verifyQuietStderr(x);
}

QTEST_GUILESS_MAIN(tst_Lighting)
#include "tst_lighting.moc"
