// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's state in the real program, used with pointer and keys only against the virtual
// keyboard (SIGUSR2 unplugs and replugs it): the state line follows the keyboard, edits made while
// it is away stay in the profile on screen and reach the keyboard when it returns, an imported
// profile is sent whole when selected, and ALL RESET asks first. The apply results are checked over
// the real transport too, against the hidraw server, whose faults can be switched on from outside.
//
// With Q5_SCREENSHOT_DIR set, the new states are photographed there in both skins, in English and
// Japanese.
#include "hidrawserver.h"
#include "programfiles.h"
#include "xsession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>

namespace {

// Window coordinates (the window sits at the screen's top left).
constexpr QPoint kStateDot(24, 580);
constexpr QPoint kMenuKey(83, 178);
constexpr QPoint kMenuColor(83, 272);
constexpr QPoint kEffectList(280, 181);
constexpr int kEffectRowPitch = 22;
constexpr QPoint kColorApply(788, 257);
constexpr QPoint kGamingMode(547, 191);
constexpr QPoint kFunctionSelector(270, 191);
constexpr QPoint kSecondControl(435, 191);
constexpr int kListFirstRowY = 215;
constexpr int kListRowPitch = 19;
constexpr QPoint kKeyApply(866, 192);
constexpr QPoint kKeyA(263, 372);
constexpr QPoint kAllReset(810, 579);
constexpr QPoint kAllSave(933, 579);
constexpr int kProfileX = 967;
constexpr int kProfileFirstY = 173;
constexpr int kProfilePitch = 26;
constexpr int kContextRowHeight = 20;
// Answers of the confirmation dialog, centred in the window: two or three 96 px buttons.
constexpr QPoint kAnswerOfTwo[] = { { 444, 326 }, { 556, 326 } };
constexpr QPoint kAnswerOfThree[] = { { 388, 326 }, { 500, 326 }, { 612, 326 } };

// Areas that show what a click changed (clear of the pulsing busy indicator in the top bar and of
// the lighting preview on the keyboard picture).
constexpr QRect kPageArea(171, 96, 759, 442);
constexpr QRect kControlsArea(171, 96, 759, 200);
constexpr QRect kColorResult(380, 245, 360, 25);
constexpr QRect kTotalResult(380, 565, 360, 30);
constexpr QRect kDialogArea(300, 240, 400, 120);

constexpr int kRippleRow = 5;
constexpr int kMediaRow = 1;
constexpr int kVolumeUpRow = 5;
constexpr int kMatrixA = 49;
constexpr int kDeviceCheckMs = 2048;

// Byte i of a block as a number; -1 when the block is shorter.
int byteAt(const QByteArray &block, int i)
{
    return i < block.size() ? int(uchar(block.at(i))) : -1;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class tst_DeviceState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void unpluggedEditsStayInTheShownProfile();
    void startWithoutKeyboardSaysSo();
    void applyResultShowsOnScreen_data();
    void applyResultShowsOnScreen();
    void allResetAsksAndStayChangesNothing();
    void importedProfileIsSentWholeWhenSelected();
    void screenshots_data();
    void screenshots();

private:
    bool start(const QStringList &arguments);
    QImage shot();
    // Clicks and waits until the area looks different (the click took effect).
    bool clickAndWait(QPoint p, const QRect &area, int button = 1);
    static int countPixels(const QImage &picture, const std::function<bool(const QColor &)> &test);
    // Shots of the area until more than moreThan of its pixels pass the test, or a deadline;
    // the last count is returned (and its shot in last).
    int waitForPixels(const QRect &area, const std::function<bool(const QColor &)> &test, int moreThan = 20,
        QImage *last = nullptr);
    bool waitForChange(const QRect &area, const QImage &before);
    bool keyboardShown();
    bool waitForKeyboardShown(bool shown, int timeoutMs = 15000);
    void plug();
    bool chooseEffect(int row);
    bool remapKeyAToVolumeUp();
    bool profileMenuRow(int k, int row);
    void photograph(const QString &name);

    std::unique_ptr<XSession> m_x;
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_shotPrefix;
};

void tst_DeviceState::init()
{
    m_x = std::make_unique<XSession>();
    if (!m_x->isValid())
        QSKIP(qPrintable(m_x->errorString()));
    m_work = std::make_unique<QTemporaryDir>();
    QSettings config(m_x->modulesPath(QStringLiteral("setting/apConfig.bin")), QSettings::IniFormat);
    config.setValue(QStringLiteral("common/3"), 1); // animations off
}

void tst_DeviceState::cleanup()
{
    m_shotPrefix.clear();
    m_x.reset();
    m_work.reset();
}

// Started: the window is up and its start-up has ended (the bars are drawn, the first page shown).
bool tst_DeviceState::start(const QStringList &arguments)
{
    return m_x->startProgram(arguments) && m_x->waitForWindow() && m_x->waitForStart();
}

QImage tst_DeviceState::shot()
{
    const QString path = m_work->filePath(QStringLiteral("shot.png"));
    return m_x->screenshot(path) ? QImage(path) : QImage();
}

bool tst_DeviceState::clickAndWait(QPoint p, const QRect &area, int button)
{
    // The pointer first, so its hover highlight has settled before the picture to compare with.
    if (!m_x->moveTo(p.x(), p.y()))
        return false;
    QImage before = shot().copy(area);
    for (QDeadlineTimer settled(3000); !settled.hasExpired();) {
        QTest::qWait(50);
        const QImage now = shot().copy(area);
        if (now == before)
            break;
        before = now;
    }
    return m_x->click(p.x(), p.y(), button) && waitForChange(area, before);
}

int tst_DeviceState::countPixels(const QImage &picture, const std::function<bool(const QColor &)> &test)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            n += test(picture.pixelColor(x, y)) ? 1 : 0;
    }
    return n;
}

int tst_DeviceState::waitForPixels(
    const QRect &area, const std::function<bool(const QColor &)> &test, int moreThan, QImage *last)
{
    int n = 0;
    for (QDeadlineTimer deadline(10000);; QTest::qWait(50)) {
        const QImage now = shot().copy(area);
        n = countPixels(now, test);
        if (last)
            *last = now;
        if (n > moreThan || deadline.hasExpired())
            return n;
    }
}

bool tst_DeviceState::waitForChange(const QRect &area, const QImage &before)
{
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (shot().copy(area) != before)
            return true;
        QTest::qWait(50);
    }
    return false;
}

// The dot before the state text is filled in the highlight colour while a keyboard answers.
bool tst_DeviceState::keyboardShown()
{
    const QColor c = shot().pixelColor(kStateDot);
    return c.lightness() > 110;
}

bool tst_DeviceState::waitForKeyboardShown(bool shown, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (keyboardShown() != shown) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

void tst_DeviceState::plug()
{
    QVERIFY(::kill(pid_t(m_x->program()->processId()), SIGUSR2) == 0);
}

bool tst_DeviceState::chooseEffect(int row)
{
    return clickAndWait(kEffectList, kControlsArea)
        && clickAndWait(kEffectList + QPoint(0, kEffectRowPitch * (row + 1)), kControlsArea);
}

bool tst_DeviceState::remapKeyAToVolumeUp()
{
    return clickAndWait(kGamingMode, kPageArea) && clickAndWait(kKeyA, kPageArea)
        && clickAndWait(kFunctionSelector, kPageArea)
        && clickAndWait(kFunctionSelector + QPoint(0, kEffectRowPitch * (kMediaRow + 1)), kPageArea)
        && clickAndWait(kSecondControl, kPageArea)
        && clickAndWait(
            QPoint(kSecondControl.x() - 20, kListFirstRowY + kListRowPitch * kVolumeUpRow), kPageArea)
        && clickAndWait(kKeyApply, kPageArea);
}

bool tst_DeviceState::profileMenuRow(int k, int row)
{
    const int x = kProfileX - 20;
    const int y = kProfileFirstY + kProfilePitch * k;
    return clickAndWait(QPoint(x, y), QRect(800, 150, 140, 300), 3)
        && m_x->click(x - 22, y + kContextRowHeight * row + kContextRowHeight / 2);
}

void tst_DeviceState::photograph(const QString &name)
{
    if (m_shotPrefix.isEmpty())
        return;
    m_x->moveTo(990, 590); // no hover highlight in the picture
    // The highlight goes with the next frame. The page may keep moving (the lighting preview), so
    // there is no still screen to wait for: a fixed wait, which at worst leaves a lit control in a
    // picture and never changes a result.
    QTest::qWait(200);
    QVERIFY(m_x->screenshot(m_shotPrefix + name + QStringLiteral(".png")));
}

// P03 shown, keyboard unplugged, an effect applied and a key remapped: both stay in p3.bin, p1.bin
// is untouched, and the keyboard's profile 2 gets them when it is plugged back.
void tst_DeviceState::unpluggedEditsStayInTheShownProfile()
{
    const QString state = m_work->filePath(QStringLiteral("keyboard.ini"));
    QVERIFY2(start({ QStringLiteral("--virtual-keyboard=") + state }), m_x->programStderr().constData());
    QVERIFY2(waitForKeyboardShown(true), "the state line never showed the keyboard");
    QVERIFY(clickAndWait(QPoint(kProfileX, kProfileFirstY + 2 * kProfilePitch), QRect(940, 160, 60, 130)));
    QTRY_COMPARE_WITH_TIMEOUT(stateValue(state, QStringLiteral("fw/profile")), QByteArray("02"), 10000);
    const QString p1 = m_x->modulesPath(QStringLiteral("setting/p1.bin"));
    const QString p3 = m_x->modulesPath(QStringLiteral("setting/p3.bin"));
    const QByteArray p1Before = fileContent(p1);
    const QByteArray keyboardLedBefore = stateBlock(state, QStringLiteral("p2/ledType"));

    QElapsedTimer unplugged;
    unplugged.start();
    plug();
    QVERIFY2(waitForKeyboardShown(false), "the state line still shows the keyboard");
    qInfo("unplugging showed after %lld ms (device check after %d ms)", unplugged.elapsed(), kDeviceCheckMs);

    QVERIFY(clickAndWait(kMenuColor, kControlsArea));
    QVERIFY(chooseEffect(kRippleRow));
    QVERIFY(clickAndWait(kColorApply, kColorResult));
    QTRY_COMPARE_WITH_TIMEOUT(profileList(p3, QStringLiteral("color/ledType")).value(0), 5, 10000);
    QVERIFY(clickAndWait(kMenuKey, kPageArea));
    QVERIFY(remapKeyAToVolumeUp());
    QTRY_COMPARE_WITH_TIMEOUT(
        profileList(p3, QStringLiteral("keydefine0/%1").arg(kMatrixA)), QList<int>({ 0xE9, 0x30 }), 10000);
    QCOMPARE(fileContent(p1), p1Before);
    QCOMPARE(stateBlock(state, QStringLiteral("p2/ledType")), keyboardLedBefore);

    QElapsedTimer replugged;
    replugged.start();
    plug();
    QVERIFY2(waitForKeyboardShown(true), "the state line never showed the keyboard again");
    qInfo("replugging showed after %lld ms", replugged.elapsed());
    QTRY_COMPARE_WITH_TIMEOUT(byteAt(stateBlock(state, QStringLiteral("p2/ledType")), 0), 5, 10000);
    const QByteArray matrix = stateBlock(state, QStringLiteral("p2/keyMatrix"));
    QCOMPARE(matrix.size(), 256);
    QCOMPARE(int(uchar(matrix[2 * kMatrixA])), 0xE9);
    QCOMPARE(int(uchar(matrix[2 * kMatrixA + 1])), 0x30);
    QCOMPARE(stateValue(state, QStringLiteral("fw/profile")), QByteArray("02"));
    QCOMPARE(fileContent(p1), p1Before);
    for (const QByteArray &bad : documentWarningMarkers())
        QVERIFY2(!m_x->programStderr().contains(bad), m_x->programStderr().constData());
}

void tst_DeviceState::startWithoutKeyboardSaysSo()
{
    // Real hidapi on a machine without the keyboard.
    QVERIFY2(start({}), m_x->programStderr().constData());
    // A page later, the dot must still be hollow.
    QVERIFY(clickAndWait(kMenuColor, kControlsArea));
    QVERIFY(!keyboardShown());
    const auto light = [](const QColor &c) { return c.lightness() > 120; };
    QVERIFY2(waitForPixels(QRect(36, 570, 200, 20), light) > 20, "no state text in the bottom bar");
    if (const QString dir = qEnvironmentVariable("Q5_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        m_shotPrefix = dir + QStringLiteral("/devstate-skin1-en-");
        photograph(QStringLiteral("no-keyboard"));
    }
}

void tst_DeviceState::applyResultShowsOnScreen_data()
{
    QTest::addColumn<bool>("fail");
    QTest::newRow("the keyboard takes it") << false;
    QTest::newRow("the transfer fails") << true;
}

// Real hidapi over hidraw nodes: an APPLY the keyboard takes shows success in the highlight colour,
// one whose feature reports are refused shows the failure in the warning colour.
void tst_DeviceState::applyResultShowsOnScreen()
{
    QFETCH(bool, fail);
    HidrawServer server;
    Q5_START_HIDRAW_SERVER(server);
    QVERIFY2(start({ server.hidDeviceArgument() }), m_x->programStderr().constData());
    QVERIFY2(waitForKeyboardShown(true), m_x->programStderr().constData());
    QVERIFY(clickAndWait(kMenuColor, kControlsArea));
    if (fail)
        QVERIFY(server.control("fail-feature on"));
    QVERIFY(clickAndWait(kColorApply, kColorResult));
    const auto isHighlight
        = [](const QColor &c) { return c.red() < 100 && c.green() > 180 && c.blue() > 180; };
    const auto isWarning = [](const QColor &c) { return c.red() > 200 && c.green() < 130 && c.blue() < 120; };
    // The result comes once the transfer has ended; then the other colour must be absent.
    QImage result;
    waitForPixels(kColorResult, fail ? isWarning : isHighlight, 20, &result);
    const int highlight = countPixels(result, isHighlight);
    const int warning = countPixels(result, isWarning);
    if (const QString dir = qEnvironmentVariable("Q5_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        m_shotPrefix = dir + QStringLiteral("/devstate-skin1-en-");
        photograph(fail ? QStringLiteral("apply-failed") : QStringLiteral("apply-succeeded"));
    }
    QVERIFY2(fail ? warning > 20 && highlight == 0 : highlight > 20 && warning == 0,
        qPrintable(QStringLiteral("highlight %1, warning %2").arg(highlight).arg(warning)));
    server.control("fail-feature off");
    QVERIFY2(server.stop(), server.serverStderr().constData());
}

// ALL RESET asks first; staying changes nothing: a later ALL SAVE sends what the pages showed before.
void tst_DeviceState::allResetAsksAndStayChangesNothing()
{
    const QString state = m_work->filePath(QStringLiteral("keyboard.ini"));
    // RIPPLE with the backlight bytes of the factory profile: unlike the factory LED type.
    writeFile(state, "[p0]\nledType=053F040007E03C\n");
    QVERIFY2(start({ QStringLiteral("--virtual-keyboard=") + state }), m_x->programStderr().constData());
    QVERIFY(waitForKeyboardShown(true));
    const QString p1 = m_x->modulesPath(QStringLiteral("setting/p1.bin"));
    QTRY_COMPARE_WITH_TIMEOUT(profileList(p1, QStringLiteral("color/ledType")).value(0), 5, 10000);
    const QByteArray profileBefore = fileContent(p1);
    const QByteArray keyboardBefore = fileContent(state);

    QVERIFY(clickAndWait(kAllReset, kDialogArea));
    QVERIFY(clickAndWait(kAnswerOfTwo[1], kDialogArea));
    QCOMPARE(fileContent(p1), profileBefore);
    QCOMPARE(fileContent(state), keyboardBefore);
    // The pages still show the stored values, so that is what ALL SAVE stores and sends; its result
    // shows once every command has ended.
    QVERIFY(clickAndWait(kAllSave, kTotalResult));
    QCOMPARE(profileList(p1, QStringLiteral("color/ledType")).value(0), 5);
    QCOMPARE(byteAt(stateBlock(state, QStringLiteral("p0/ledType")), 0), 5);
}

// A .pf imported into P04, then P04 selected: the keyboard takes its lighting, palette, key matrix
// and pictures, and p4.bin is still the imported file.
void tst_DeviceState::importedProfileIsSentWholeWhenSelected()
{
    const QString state = m_work->filePath(QStringLiteral("keyboard.ini"));
    const QString imported = m_work->filePath(QStringLiteral("imported.pf"));
    QByteArray picture = "16, 252, 128, 4";
    for (int i = 1; i < 128; ++i)
        picture += ", 0, 0, 0, 0";
    // A key matrix is sent whole or not at all: the file holds every key.
    QByteArray assignments;
    for (int key = 0; key < 128; ++key)
        assignments += QByteArray::number(key) + (key == kMatrixA ? "=233, 48\n" : "=4, 0\n");
    const QByteArray file = "[color]\ncolor=4, 8, 12" + QByteArray(", 200").repeated(18)
        + "\nledType=7, 36, 3, 0, 2, 160, 33\n\n[keydefine0]\n" + assignments
        + "\n[userPicture]\n3=" + picture + "\n";
    writeFile(imported, file);
    QVERIFY2(start({ QStringLiteral("--virtual-keyboard=") + state }), m_x->programStderr().constData());
    QVERIFY(waitForKeyboardShown(true));

    QVERIFY(profileMenuRow(3, 0)); // LOAD
    QVERIFY(m_x->answerFileDialog(imported));
    QVERIFY(clickAndWait(QPoint(kProfileX, kProfileFirstY + 3 * kProfilePitch), QRect(940, 160, 60, 130)));
    QTRY_COMPARE_WITH_TIMEOUT(
        stateBlock(state, QStringLiteral("p3/ledType")), QByteArray::fromHex("0724030002A021"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(
        stateBlock(state, QStringLiteral("p3/sevenColor")).left(4), QByteArray::fromHex("01020332"), 10000);
    const QByteArray matrix = stateBlock(state, QStringLiteral("p3/keyMatrix"));
    QCOMPARE(byteAt(matrix, 2 * kMatrixA), 233);
    QCOMPARE(byteAt(matrix, 2 * kMatrixA + 1), 48);
    const QByteArray planes = stateBlock(state, QStringLiteral("p3/picture3"));
    QCOMPARE(planes.size(), 512);
    QCOMPARE(planes.mid(0, 1) + planes.mid(128, 1) + planes.mid(256, 1) + planes.mid(384, 1),
        QByteArray::fromHex("103F2001"));
    QCOMPARE(fileContent(m_x->modulesPath(QStringLiteral("setting/p4.bin"))), file);
}

void tst_DeviceState::screenshots_data()
{
    QTest::addColumn<int>("skin");
    QTest::addColumn<int>("languageRow");
    QTest::addColumn<QString>("language");
    QTest::newRow("skin1 english") << 1 << 2 << "en";
    QTest::newRow("skin2 english") << 2 << 2 << "en";
    QTest::newRow("skin1 japanese") << 1 << 5 << "ja";
    QTest::newRow("skin2 japanese") << 2 << 5 << "ja";
}

// The new states for the documentation; runs only when Q5_SCREENSHOT_DIR names a directory.
void tst_DeviceState::screenshots()
{
    QFETCH(int, skin);
    QFETCH(int, languageRow);
    QFETCH(QString, language);
    const QString dir = qEnvironmentVariable("Q5_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("Q5_SCREENSHOT_DIR not set");
    QDir().mkpath(dir);
    m_shotPrefix = QStringLiteral("%1/devstate-skin%2-%3-").arg(dir).arg(skin).arg(language);
    {
        QSettings config(m_x->modulesPath(QStringLiteral("setting/apConfig.bin")), QSettings::IniFormat);
        config.setValue(QStringLiteral("common/1"), skin);
        config.setValue(QStringLiteral("common/4"), languageRow);
    }
    const QString state = m_work->filePath(QStringLiteral("keyboard.ini"));
    writeFile(state, "[p0]\nledType=0C3F040007E03C\n"); // ROTATION, reached from the keyboard's key
    QVERIFY(start({ QStringLiteral("--virtual-keyboard=") + state }));
    QVERIFY(waitForKeyboardShown(true));
    QVERIFY(clickAndWait(kMenuColor, kControlsArea));
    photograph(QStringLiteral("connected-rotation"));
    QVERIFY(clickAndWait(kColorApply, kColorResult));
    photograph(QStringLiteral("applied"));

    plug();
    QVERIFY(waitForKeyboardShown(false));
    QVERIFY(chooseEffect(kRippleRow));
    QVERIFY(clickAndWait(kColorApply, kColorResult));
    photograph(QStringLiteral("saved-unplugged"));
    const QImage bar = shot().copy(kTotalResult);
    plug();
    QVERIFY(waitForKeyboardShown(true));
    QVERIFY(waitForChange(kTotalResult, bar));
    photograph(QStringLiteral("sent"));

    QVERIFY(clickAndWait(kAllReset, kDialogArea));
    photograph(QStringLiteral("confirm-all-reset"));
    QVERIFY(clickAndWait(kAnswerOfTwo[0], kDialogArea));
    photograph(QStringLiteral("all-reset"));
    // The reset pages now differ from the profile: leaving asks.
    QVERIFY(clickAndWait(kMenuKey, kDialogArea));
    photograph(QStringLiteral("confirm-leave"));
    QVERIFY(clickAndWait(kAnswerOfThree[1], kDialogArea)); // discard

    const QImage noQuestion = m_x->grab(kDialogArea);
    QVERIFY(profileMenuRow(1, 2)); // RESET of P02
    QVERIFY(m_x->waitForScreenChange(noQuestion, kDialogArea));
    QVERIFY(m_x->waitForStillScreen(kDialogArea));
    photograph(QStringLiteral("confirm-profile-reset"));
    QVERIFY(clickAndWait(kAnswerOfTwo[1], kDialogArea));
}

QTEST_GUILESS_MAIN(tst_DeviceState)
#include "tst_devicestate.moc"
