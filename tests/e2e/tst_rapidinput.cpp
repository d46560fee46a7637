// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks faster than the link takes the uploads they cause, through the X server like a user's:
// every click's change reaches the file and the keyboard ends equal to it.
#include "keycodetable.h"
#include "macrocodec.h"
#include "xsession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSettings>
#include <QtTest>

namespace {

// Window coordinates of the macro page's controls (as in the macro page's own end-to-end test).
const QPoint macroMenuButton(83, 225);
const QPoint firstMacroRow(360, 229);
const QPoint mouseAddButton(627, 336);
constexpr int RapidClicks = 24;
constexpr int ClickGapMs = 5;

QStringList macroLines(const QString &file)
{
    QSettings s(file, QSettings::IniFormat);
    QStringList lines;
    const int total = s.value(QStringLiteral("config/total"), 0).toInt();
    for (int i = 0; i < total; ++i)
        lines << s.value(QStringLiteral("macro/%1").arg(i)).toString();
    return lines;
}

QByteArray stateHex(const QString &stateFile, const QString &key)
{
    return QSettings(stateFile, QSettings::IniFormat).value(key).toString().toLower().toLatin1();
}

} // namespace

class tst_RapidInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rapidClicksOnTheMacroPageReachTheKeyboard();
};

void tst_RapidInput::rapidClicksOnTheMacroPageReachTheKeyboard()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    const QString state = x.programDir() + QStringLiteral("/vk-state.ini");
    const QString macroFile = x.modulesPath(QStringLiteral("macro/Macro. 001.bin")); // slot 0
    // No page slides under the clicks.
    x.switchAnimationsOff();
    QVERIFY(x.startProgram({ QStringLiteral("--virtual-keyboard=") + state }));
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());
    QVERIFY2(x.waitForStart(), x.programStderr().constData());

    // Open the macro page, pick the first macro and add one mouse button, until that lands (the
    // start animation ignores clicks).
    const QDeadlineTimer ready(60000);
    const auto added = [&] { return !macroLines(macroFile).isEmpty(); };
    while (!added()) {
        QVERIFY2(!ready.hasExpired(), "the macro page never took a click");
        QVERIFY(x.click(macroMenuButton.x(), macroMenuButton.y()));
        QVERIFY(x.click(firstMacroRow.x(), firstMacroRow.y()));
        QVERIFY(x.click(mouseAddButton.x(), mouseAddButton.y()));
        if (QTest::qWaitFor(added, 1500))
            break;
    }
    // A click that re-opened the page may have started its slide.
    QVERIFY(x.waitForStillScreen());
    const int before = int(macroLines(macroFile).size());

    // Each click adds a press and a release and saves the macro, which uploads it to slot 0.
    QVERIFY(x.xdotool({ QStringLiteral("mousemove"), QStringLiteral("--window"), x.windowId(),
        QString::number(mouseAddButton.x()), QString::number(mouseAddButton.y()), QStringLiteral("click"),
        QStringLiteral("--repeat"), QString::number(RapidClicks), QStringLiteral("--delay"),
        QString::number(ClickGapMs), QStringLiteral("1") }));
    // Every click reaches the file, and the keyboard ends equal to the file.
    QTRY_COMPARE_WITH_TIMEOUT(int(macroLines(macroFile).size()), before + 2 * RapidClicks, 20000);

    const KeyCodeTable table(x.modulesPath(QStringLiteral("setting/KeyCodeDef.bin")));
    const MacroCodec::KeyNameMap keyNames = KeyCodeTable::nameMap(table.names(), table.codes());
    const auto fileBlock = [&] {
        const MacroCodec::Block block
            = MacroCodec::block(MacroCodec::encode(macroLines(macroFile), keyNames));
        return QByteArray(reinterpret_cast<const char *>(block.data()), int(block.size())).toHex();
    };
    // Settled: the keyboard holds the file's block, and both stay so over three looks.
    int settled = 0;
    // A dropped upload says so on stderr ("cmd Failed 10").
    QTRY_VERIFY2_WITH_TIMEOUT(
        (settled = stateHex(state, QStringLiteral("macro/0")) == fileBlock() ? settled + 1 : 0) >= 3,
        x.programStderr().constData(), 20000);
    QCOMPARE(int(macroLines(macroFile).size()), before + 2 * RapidClicks);
}

QTEST_GUILESS_MAIN(tst_RapidInput)
#include "tst_rapidinput.moc"
