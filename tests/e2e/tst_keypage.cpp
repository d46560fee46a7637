// SPDX-License-Identifier: GPL-3.0-or-later
// The key assignment page and the profile menu used as a new user would, with pointer and keys
// only: one key becomes VOLUME UP, another plays a macro, APPLY sends both to the (virtual)
// keyboard; a profile is exported to a .pf file and imported into another profile; another profile
// is selected. The keyboard's state file and the profile files show the result.
//
// With Q5_SCREENSHOT_DIR set, the page is photographed in each function row into that directory.
#include "programfiles.h"
#include "xsession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Window coordinates of what the user clicks (the window sits at the screen's top left).
struct Point {
    int x;
    int y;
};
constexpr Point kGamingMode { 547, 191 };
constexpr Point kFunctionSelector { 270, 191 };
constexpr int kSelectorRowPitch = 22; // rows of 23 px overlapping by 1
constexpr Point kSecondControl { 435, 191 };
constexpr int kListFirstRowY = 215; // centre of row 0 of an unfolded list
constexpr int kListRowPitch = 19; // rows of 20 px overlapping by 1
constexpr Point kApply { 866, 192 };
constexpr Point kKeyA { 263, 372 };
constexpr Point kKeyS { 295, 372 };
constexpr Point kClose { 981, 13 };
constexpr int kProfileX = 967;
constexpr int kProfileFirstY = 173;
constexpr int kProfilePitch = 26;
constexpr int kContextRowHeight = 20;

// Matrix positions of A and S in the shipped hardware definition.
constexpr int kMatrixA = 49;
constexpr int kMatrixS = 50;
constexpr int kMediaRowVolumeUp = 5;
constexpr int kMacroSlot = 3;

} // namespace

class tst_KeyPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void remapExportImportAndSwitch();

private:
    bool click(Point p, int button = 1) { return m_x->click(p.x, p.y, button); }
    // Clicks and waits until the screen has changed and come to rest.
    bool clickAndWait(int x, int y, int button = 1);
    bool clickAndWait(Point p, int button = 1) { return clickAndWait(p.x, p.y, button); }
    bool profileButton(int k, int button = 1) { return m_x->click(kProfileX, profileY(k), button); }
    static int profileY(int k) { return kProfileFirstY + kProfilePitch * k; }
    static int listRowY(int row) { return kListFirstRowY + kListRowPitch * row; }
    // Right click on profile k, then row r of its context menu (which opens left of the pointer).
    bool profileMenuRow(int k, int row);
    bool chooseFunctionRow(int row);
    bool chooseListRow(int row);
    bool hoverListRow(int row);
    // Types a path into the standard file dialog that has just opened and confirms it.
    void photograph(const QString &name);

    XSession *m_x = nullptr;
};

bool tst_KeyPage::clickAndWait(int x, int y, int button)
{
    const QImage before = m_x->grab();
    return m_x->click(x, y, button) && m_x->waitForScreenChange(before);
}

bool tst_KeyPage::profileMenuRow(int k, int row)
{
    const int x = kProfileX - 20;
    return clickAndWait(x, profileY(k), 3)
        && m_x->click(x - 22, profileY(k) + kContextRowHeight * row + kContextRowHeight / 2);
}

bool tst_KeyPage::chooseFunctionRow(int row)
{
    return clickAndWait(kFunctionSelector)
        && clickAndWait(kFunctionSelector.x, kFunctionSelector.y + kSelectorRowPitch * (row + 1));
}

bool tst_KeyPage::chooseListRow(int row)
{
    return clickAndWait(kSecondControl.x - 20, listRowY(row));
}

bool tst_KeyPage::hoverListRow(int row)
{
    const QImage before = m_x->grab();
    return m_x->moveTo(kSecondControl.x - 30, listRowY(row)) && m_x->waitForScreenChange(before);
}

void tst_KeyPage::photograph(const QString &name)
{
    const QString dir = qEnvironmentVariable("Q5_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QVERIFY(m_x->screenshot(dir + QStringLiteral("/keypage-") + name + QStringLiteral(".png")));
}

void tst_KeyPage::remapExportImportAndSwitch()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));
    m_x = &x;
    QTemporaryDir work;
    const QString stateFile = work.filePath(QStringLiteral("keyboard.ini"));
    const QString exported = work.filePath(QStringLiteral("profile one.pf"));

    // A macro bound to slot 3 that loops while held; on the key it must still run once.
    {
        QSettings macro(x.modulesPath(QStringLiteral("macro/Macro. 004.bin")), QSettings::IniFormat);
        macro.setValue(QStringLiteral("config/index"), kMacroSlot);
        macro.setValue(QStringLiteral("config/repeat"), 2);
        macro.setValue(QStringLiteral("config/did"), -1);
        macro.setValue(QStringLiteral("config/total"), 2);
        macro.setValue(QStringLiteral("macro/0"), QStringLiteral("A    [Down]"));
        macro.setValue(QStringLiteral("macro/1"), QStringLiteral("A      [Up]"));
    }
    const QByteArray profile3Before = fileContent(x.modulesPath(QStringLiteral("setting/p3.bin")));

    x.switchAnimationsOff();
    QVERIFY(x.startProgram({ QStringLiteral("--virtual-keyboard=") + stateFile }));
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());
    QVERIFY2(x.waitForStart(), x.programStderr().constData());

    // The key page is open from the start.
    QVERIFY(clickAndWait(kGamingMode));

    // A → VOLUME UP
    QVERIFY(clickAndWait(kKeyA));
    photograph(QStringLiteral("keyboard"));
    QVERIFY(chooseFunctionRow(1));
    QVERIFY(clickAndWait(kSecondControl));
    QVERIFY(hoverListRow(kMediaRowVolumeUp));
    photograph(QStringLiteral("media"));
    QVERIFY(chooseListRow(kMediaRowVolumeUp));

    // S → the macro
    QVERIFY(clickAndWait(kKeyS));
    QVERIFY(chooseFunctionRow(2));
    QVERIFY(clickAndWait(kSecondControl));
    // The shipped library holds Macro. 001 ... Macro. 017 in slot order, so slot 3 is the fourth row.
    QVERIFY(hoverListRow(kMacroSlot));
    photograph(QStringLiteral("macro"));
    QVERIFY(chooseListRow(kMacroSlot));

    // APPLY protects the page's input while it sends.
    const int enabled = x.logCount("q5.ui: input enabled");
    QVERIFY(click(kApply));
    QVERIFY(x.waitForLog("q5.ui: input enabled", enabled));

    // Export P01, import it into P03, then select P02.
    QVERIFY(profileMenuRow(0, 1));
    QVERIFY(m_x->answerFileDialog(exported));
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(exported), "the export wrote no file", 5000);
    QVERIFY(profileMenuRow(2, 0));
    QVERIFY(m_x->answerFileDialog(exported));
    QTRY_VERIFY2_WITH_TIMEOUT(fileContent(x.modulesPath(QStringLiteral("setting/p3.bin"))) != profile3Before,
        "the import did not replace P03", 10000);
    QVERIFY(profileButton(1));
    QTRY_COMPARE_WITH_TIMEOUT(stateValue(stateFile, QStringLiteral("fw/profile")), QByteArray("01"), 10000);

    QVERIFY(click(kClose));
    int exitCode = -1;
    QVERIFY2(x.waitForExit(10000, &exitCode), "the program did not close");
    QCOMPARE(exitCode, 0);

    const QByteArray err = x.programStderr();
    for (const QByteArray &bad : documentWarningMarkers())
        QVERIFY2(!err.contains(bad), err.constData());

    // The keyboard's matrix of profile 1: A plays VOLUME UP (0x30E9), S macro slot 3 once (0x4103).
    const QByteArray matrix = QByteArray::fromHex(stateValue(stateFile, QStringLiteral("p0/keyMatrix")));
    QCOMPARE(matrix.size(), 256);
    QCOMPARE(quint8(matrix[2 * kMatrixA]), quint8(0xE9));
    QCOMPARE(quint8(matrix[2 * kMatrixA + 1]), quint8(0x30));
    QCOMPARE(quint8(matrix[2 * kMatrixS]), quint8(0x03));
    QCOMPARE(quint8(matrix[2 * kMatrixS + 1]), quint8(0x41));
    QCOMPARE(stateValue(stateFile, QStringLiteral("fw/profile")), QByteArray("01"));

    // The macro went to its slot.
    const QByteArray slot
        = QByteArray::fromHex(stateValue(stateFile, QStringLiteral("macro/%1").arg(kMacroSlot)));
    QVERIFY(slot.size() >= 2);
    QCOMPARE(quint8(slot[0]), quint8(0x01));
    QCOMPARE(quint8(slot[1]), quint8(0x00));

    // P03 now holds exactly what P01 holds, including the new assignments.
    const QString profile1 = x.modulesPath(QStringLiteral("setting/p1.bin"));
    const QByteArray profile3 = fileContent(x.modulesPath(QStringLiteral("setting/p3.bin")));
    QVERIFY(!profile3.isEmpty());
    QCOMPARE(profile3, fileContent(profile1));
    QVERIFY(profile3 != profile3Before);
    QSettings stored(profile1, QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("keydefine0/%1").arg(kMatrixA)).toStringList(),
        QStringList({ QStringLiteral("233"), QStringLiteral("48") }));
    QCOMPARE(stored.value(QStringLiteral("keydefine0/%1").arg(kMatrixS)).toStringList(),
        QStringList({ QStringLiteral("3"), QStringLiteral("65") }));
}

QTEST_GUILESS_MAIN(tst_KeyPage)
#include "tst_keypage.moc"
