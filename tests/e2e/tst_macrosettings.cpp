// SPDX-License-Identifier: GPL-3.0-or-later
// The macro page and the global settings page used the way a new user would: through the pointer
// and keys of an X server of the test's own, with the virtual keyboard behind the program. The
// results are checked where they land: the macro file, the virtual keyboard's state file, the
// application configuration and the pixels on the screen.
#include "keycodetable.h"
#include "languagecatalog.h"
#include "macrocodec.h"
#include "programfiles.h"
#include "xsession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Window coordinates of the controls (page area at (171, 96), macro page 46 px lower, settings
// panel at (5, 27)).
const QPoint macroMenuButton(83, 225);
const QPoint settingsButton(18, 13);
const QPoint closeButton(981, 13);
QPoint macroRow(int row)
{
    return { 360, 219 + row * 19 + 10 };
}
QPoint stepRow(int row)
{
    return { 709, 219 + row * 19 + 10 };
}
QRect stepRowArea(int row)
{
    return { 660, 219 + row * 19 + 3, 100, 13 };
}
const QPoint recordButton(749, 207);
const QPoint stopButton(769, 207);
const QPoint mouseAddButton(627, 336);
const QPoint delayInput(547, 380);
const QPoint delayAddButton(627, 380);
// The menu opens with its top left corner at the pointer; RENAME is its third 20 px row.
const QPoint contextMenuRename = macroRow(0) + QPoint(30, 2 * 20 + 10);
QPoint skinFace()
{
    return { 244, 68 };
}
QPoint languageFace()
{
    return { 244, 161 };
}
QPoint dropdownRow(QPoint face, int row)
{
    return { face.x(), face.y() - 11 + 22 + 22 * row + 11 };
}
const QPoint largerSize(238, 239);
const QPoint preset2(194, 270);
const QPoint applyButton(235, 417);

// A language the program does not ship (German as spoken in Germany), whose every text differs
// from the built-in ones.
const QString testLanguageCode = QStringLiteral("042082");

QByteArray stateMacroBlock(const QString &stateFile, int slot)
{
    QSettings s(stateFile, QSettings::IniFormat);
    return s.value(QStringLiteral("macro/%1").arg(slot)).toString().toUpper().toLatin1();
}

QString press(const QString &name)
{
    return name + MacroCodec::pressMarker();
}
QString release(const QString &name)
{
    return name + MacroCodec::releaseMarker();
}

// Share of the pixels of a region that differ between two pictures of the screen.
double changedShare(const QImage &a, const QImage &b, const QRect &r)
{
    if (a.isNull() || b.isNull())
        return 0;
    int changed = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++changed;
    return double(changed) / (r.width() * r.height());
}

} // namespace

class tst_MacroSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void macroAndSettingsAsANewUser();
    void cleanup();

private:
    bool clickAt(QPoint p, int button = 1)
    {
        // A synchronous move to where the pointer already is never completes.
        if (p == m_pointer && !m_x->moveTo(p.x() + 2, p.y() + 2))
            return false;
        m_pointer = p;
        return m_x->click(p.x(), p.y(), button);
    }
    // Clicks and waits until the screen has changed and come to rest.
    bool clickAndSettle(QPoint p, int button = 1)
    {
        const QImage before = m_x->grab();
        return clickAt(p, button) && m_x->waitForScreenChange(before);
    }
    bool showMacroPage();
    bool focusWindow(const QString &window);
    QImage shot(const QString &name);
    void keepScreenshot(const QImage &image, const QString &name);
    void startAndWait();
    void focusProgram();
    void prepareModules();

    std::unique_ptr<XSession> m_x;
    QString m_state;
    QTemporaryDir m_shots;
    QPoint m_pointer;
};

void tst_MacroSettings::initTestCase()
{
    m_x = std::make_unique<XSession>();
    if (!m_x->isValid())
        QSKIP(qPrintable(m_x->errorString()));
    if (QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        QSKIP("ImageMagick import is not installed");
    m_state = m_x->programDir() + QStringLiteral("/vk-state.ini");
    prepareModules();
    m_x->switchAnimationsOff();
}

// Two macros bound to slots 0 and 1 when the shipped library is empty, and a second language
// whose every text differs from the built-in ones.
void tst_MacroSettings::prepareModules()
{
    const QDir macros(m_x->modulesPath(QStringLiteral("macro")));
    if (macros.entryList({ QStringLiteral("*.bin") }, QDir::Files).isEmpty()) {
        for (int slot = 0; slot < 2; ++slot) {
            QSettings s(
                macros.filePath(QStringLiteral("Macro. %1.bin").arg(slot + 1, 3, 10, QLatin1Char('0'))),
                QSettings::IniFormat);
            s.setValue(QStringLiteral("config/index"), slot);
            s.setValue(QStringLiteral("config/total"), 0);
            s.setValue(QStringLiteral("config/repeat"), 1);
            s.setValue(QStringLiteral("config/did"), -1);
        }
    }
    QFile lang(m_x->modulesPath(QStringLiteral("i18n/lang_") + testLanguageCode + QStringLiteral(".ini")));
    QVERIFY(!lang.exists());
    QVERIFY(lang.open(QIODevice::WriteOnly));
    QByteArray text = "[font]\nfamily=DejaVu Serif\ntotal=114\n\n[strings]\n";
    for (int k = 1; k <= 114; ++k)
        text += QByteArray::number(k) + "=ZZ" + QByteArray::number(k) + "\n";
    lang.write(text);
}

QImage tst_MacroSettings::shot(const QString &name)
{
    const QString path = m_shots.filePath(name + QStringLiteral(".png"));
    if (!m_x->screenshot(path))
        return {};
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// With Q5_SCREENSHOT_DIR set, the pictures of the two pages are kept there for the docs.
void tst_MacroSettings::keepScreenshot(const QImage &image, const QString &name)
{
    const QString dir = qEnvironmentVariable("Q5_SCREENSHOT_DIR");
    if (dir.isEmpty() || image.isNull())
        return;
    image.save(dir + QStringLiteral("/pages2-") + name + QStringLiteral(".png"));
}

void tst_MacroSettings::startAndWait()
{
    QVERIFY(m_x->startProgram({ QStringLiteral("--virtual-keyboard=") + m_state }));
    QVERIFY2(m_x->waitForWindow(), m_x->programStderr().constData());
    // The start animation: logo, environment, bars, menus, then the first page.
    QVERIFY2(m_x->waitForStart(), m_x->programStderr().constData());
}

bool tst_MacroSettings::showMacroPage()
{
    const int shown = m_x->logCount("page shown 1");
    return clickAt(macroMenuButton) && m_x->waitForLog("page shown 1", shown);
}

// Gives a window the X input focus and waits until the server reports it there.
bool tst_MacroSettings::focusWindow(const QString &window)
{
    m_x->xdotool({ QStringLiteral("windowfocus"), window });
    const QDeadlineTimer deadline(10000);
    QByteArray focused;
    while (!m_x->xdotool({ QStringLiteral("getwindowfocus") }, &focused)
        || focused.trimmed() != window.toLatin1()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

// Keys typed into the program's fields go to the window that has the X input focus.
void tst_MacroSettings::focusProgram()
{
    QVERIFY(focusWindow(m_x->windowId()));
}

void tst_MacroSettings::macroAndSettingsAsANewUser()
{
    XSession &x = *m_x;
    const QString macroFile = x.modulesPath(QStringLiteral("macro/Macro. 001.bin"));
    startAndWait();

    // Macro page, first macro.
    QVERIFY(showMacroPage());
    const QImage beforeLanguage = shot(QStringLiteral("macro-empty"));
    QVERIFY(clickAndSettle(macroRow(0)));

    // Record: keys typed into another window reach the recorder.
    QVERIFY(clickAndSettle(recordButton));
    const QImage noSteps = x.grab();
    QProcess other;
    const auto closeOther = qScopeGuard([&other] {
        other.kill();
        other.waitForFinished();
    });
    other.setProcessEnvironment(x.environment());
    other.start(QStringLiteral("xmessage"),
        { QStringLiteral("-geometry"), QStringLiteral("200x80+1050+50"), QStringLiteral("another window") });
    QVERIFY(other.waitForStarted());
    QByteArray otherId;
    // xmessage does not tell its process id; its window class names it.
    QTRY_VERIFY_WITH_TIMEOUT(x.xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--class"), QStringLiteral("Xmessage") },
                                 &otherId),
        10000);
    QVERIFY(focusWindow(QString::fromLatin1(otherId.trimmed().split('\n').last())));
    QVERIFY(x.key(QStringLiteral("a")));
    QVERIFY(x.key(QStringLiteral("b")));
    // The fourth step (B released) shows in the step list.
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(noSteps, x.grab(), stepRowArea(3)) > 0.02, 10000);
    QVERIFY(clickAt(stopButton));

    const QStringList recorded { press(QStringLiteral("A")), release(QStringLiteral("A")),
        press(QStringLiteral("B")), release(QStringLiteral("B")) };
    QTRY_COMPARE_WITH_TIMEOUT(macroLines(macroFile), recorded, 5000);
    const MacroCodec::KeyNameMap keyNames
        = KeyCodeTable::nameMap(KeyCodeTable(x.modulesPath(QStringLiteral("setting/KeyCodeDef.bin"))).names(),
            KeyCodeTable(x.modulesPath(QStringLiteral("setting/KeyCodeDef.bin"))).codes());
    auto blockOf = [&](const QStringList &lines) {
        const MacroCodec::Block b = MacroCodec::block(MacroCodec::encode(lines, keyNames));
        return QByteArray(reinterpret_cast<const char *>(b.data()), int(b.size())).toHex().toUpper();
    };
    QTRY_COMPARE_WITH_TIMEOUT(stateMacroBlock(m_state, 0), blockOf(recorded), 5000);

    // A 500 ms pause and the left mouse button, appended (no step is selected).
    QVERIFY(clickAt(delayInput));
    focusProgram();
    QVERIFY(x.key(QStringLiteral("ctrl+a")));
    QVERIFY(x.type(QStringLiteral("500")));
    QVERIFY(x.key(QStringLiteral("Return")));
    QVERIFY(clickAt(delayAddButton));
    QVERIFY(clickAt(mouseAddButton));
    const QStringList edited = recorded
        + QStringList { QStringLiteral("500") + MacroCodec::delayMarker(), press(QStringLiteral("MS-L")),
              release(QStringLiteral("MS-L")) };
    QTRY_COMPARE_WITH_TIMEOUT(macroLines(macroFile), edited, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(stateMacroBlock(m_state, 0), blockOf(edited), 5000);
    QVERIFY(clickAndSettle(stepRow(4)));
    keepScreenshot(shot(QStringLiteral("macro")), QStringLiteral("macro"));

    // Rename through the context menu.
    QVERIFY(clickAndSettle(macroRow(0), 3));
    QVERIFY(clickAt(contextMenuRename));
    focusProgram();
    QVERIFY(x.key(QStringLiteral("ctrl+a")));
    QVERIFY(x.type(QStringLiteral("Recorded")));
    QVERIFY(x.key(QStringLiteral("Return")));
    const QString renamed = x.modulesPath(QStringLiteral("macro/Recorded.bin"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(renamed), 5000);
    QVERIFY(!QFile::exists(macroFile));
    QCOMPARE(macroLines(renamed), edited);
    // The list scrolls to the renamed row, now the last. Back at its top, as after a restart, the
    // first row is picked: a click while the list moves would pick whichever row passes by.
    QVERIFY(x.waitForStillScreen());
    for (int notch = 0; notch < 8; ++notch)
        QVERIFY(clickAt(macroRow(0), 4)); // the wheel, up
    QVERIFY(x.waitForStillScreen());
    QVERIFY(clickAndSettle(macroRow(0)));

    // Settings: another language, the other skin, larger text, preset 2.
    QVERIFY(clickAndSettle(settingsButton));
    const QImage panelBefore = shot(QStringLiteral("settings-before"));
    keepScreenshot(panelBefore, QStringLiteral("settings"));
    const QVariantMap languages = LanguageCatalog(x.modulesPath(QStringLiteral("i18n"))).languages();
    const int languageRow = languages.values().indexOf(testLanguageCode);
    QVERIFY(languageRow >= 0);
    QVERIFY(clickAndSettle(languageFace()));
    QVERIFY(clickAndSettle(dropdownRow(languageFace(), languageRow)));
    // The list folds at once; the texts follow once the language is loaded.
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(panelBefore, x.grab(), QRect(30, 60, 120, 16)) > 0.02, 15000);
    QVERIFY(x.waitForStillScreen());
    const QImage panelTranslated = shot(QStringLiteral("settings-translated"));
    // Every label of the panel: selector names, text box, RESET and APPLY.
    const QList<QRect> panelLabels { { 30, 60, 120, 16 }, { 30, 91, 120, 16 }, { 30, 122, 120, 16 },
        { 30, 153, 120, 16 }, { 30, 184, 120, 16 }, { 30, 210, 60, 14 }, { 30, 231, 80, 16 },
        { 150, 231, 70, 16 }, { 250, 231, 70, 16 }, { 30, 263, 80, 16 }, { 30, 352, 90, 16 },
        { 80, 407, 70, 18 }, { 200, 407, 70, 18 }, { 175, 60, 110, 16 }, { 175, 184, 80, 16 } };
    for (const QRect &r : panelLabels)
        QVERIFY2(changedShare(panelBefore, panelTranslated, r) > 0.02,
            qPrintable(QStringLiteral("label at %1,%2").arg(r.x()).arg(r.y())));

    QVERIFY(clickAndSettle(skinFace()));
    const QImage skin1 = x.grab();
    QVERIFY(clickAndSettle(dropdownRow(skinFace(), 1)));
    // The other skin's pictures replace the first's all over the window.
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(skin1, x.grab(), QRect(0, 0, 1000, 600)) > 0.2, 15000);
    QVERIFY(x.waitForStillScreen());
    QVERIFY(clickAndSettle(largerSize));
    QVERIFY(clickAndSettle(preset2));
    const QImage panelChosen = shot(QStringLiteral("settings-chosen"));
    QVERIFY(changedShare(panelTranslated, panelChosen, QRect(0, 0, 1000, 600)) > 0.2);

    // Closed panel: the labels of the main window and the macro page follow the language too.
    QVERIFY(clickAndSettle(settingsButton));
    const QImage afterLanguage = shot(QStringLiteral("macro-translated"));
    const QList<QRect> pageLabels { { 40, 170, 110, 16 }, { 40, 217, 110, 16 }, { 40, 264, 110, 16 },
        { 40, 311, 110, 16 }, { 300, 199, 120, 16 }, { 650, 199, 90, 16 }, { 770, 571, 80, 16 },
        { 890, 571, 90, 16 } };
    for (const QRect &r : pageLabels)
        QVERIFY2(changedShare(beforeLanguage, afterLanguage, r) > 0.02,
            qPrintable(QStringLiteral("label at %1,%2").arg(r.x()).arg(r.y())));

    // APPLY stores the choices and closes the panel.
    QVERIFY(clickAndSettle(settingsButton));
    QVERIFY(clickAndSettle(applyButton));
    {
        QSettings ap(x.modulesPath(QStringLiteral("setting/apConfig.bin")), QSettings::IniFormat);
        QCOMPARE(ap.value(QStringLiteral("common/total")).toInt(), 32);
        QCOMPARE(ap.value(QStringLiteral("common/0")).toInt(), 1);
        QCOMPARE(ap.value(QStringLiteral("common/1")).toInt(), 2);
        QCOMPARE(ap.value(QStringLiteral("common/4")).toInt(), languageRow);
        QCOMPARE(ap.value(QStringLiteral("common/7")).toInt(), 1);
        QCOMPARE(ap.value(QStringLiteral("common/29")).toInt(), 2);
    }
    QVERIFY(clickAndSettle(settingsButton));
    const QImage panelApplied = shot(QStringLiteral("settings-applied"));

    QVERIFY(clickAt(closeButton));
    int exitCode = -1;
    QVERIFY(x.waitForExit(10000, &exitCode));
    QCOMPARE(exitCode, 0);
    for (const QByteArray &bad : documentWarningMarkers())
        QVERIFY2(!x.programStderr().contains(bad), x.programStderr().constData());
    QCOMPARE(stateMacroBlock(m_state, 0), blockOf(edited));

    // After a restart the stored choices are back: with the same page beneath it (the panel is
    // translucent) the panel looks as it did.
    startAndWait();
    // The macro page, used last, opens again by itself.
    QVERIFY(x.waitForLog("page shown 1"));
    QVERIFY(clickAndSettle(macroRow(0)));
    QVERIFY(clickAndSettle(settingsButton));
    const QImage panelRestarted = shot(QStringLiteral("settings-restarted"));
    QVERIFY2(changedShare(panelApplied, panelRestarted, QRect(5, 27, 340, 420)) < 0.01,
        qPrintable(m_shots.path()));
    QVERIFY(changedShare(panelBefore, panelRestarted, QRect(5, 27, 340, 420)) > 0.05);
    for (const QByteArray &bad : documentWarningMarkers())
        QVERIFY2(!x.programStderr().contains(bad), x.programStderr().constData());
}

// The screen pictures of a failed run stay for a look.
void tst_MacroSettings::cleanup()
{
    if (QTest::currentTestFailed()) {
        m_shots.setAutoRemove(false);
        qWarning("screenshots kept in %s", qPrintable(m_shots.path()));
        if (m_x->program())
            qWarning("program state %d, stderr:\n%s", int(m_x->program()->state()),
                m_x->programStderr().constData());
    }
}

QTEST_GUILESS_MAIN(tst_MacroSettings)
#include "tst_macrosettings.moc"
