// SPDX-License-Identifier: GPL-3.0-or-later
// The key page used with the keyboard alone (xdotool key): Tab and Shift+Tab between the controls,
// Space on GAMING MODE, arrows on the key picture and in the drop-downs, Return on APPLY. One run
// gives a key a media function; another focuses the key field and presses F5 on the keyboard, which
// input capture turns into the key's new assignment. The virtual keyboard's state file shows what
// APPLY sent.
#include "programfiles.h"
#include "xsession.h"

#include <QDeadlineTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Matrix position of A in the shipped hardware definition.
constexpr int kMatrixA = 49;

// From the open page's function button (where the focus starts) to the key picture: the three
// other function buttons, then the picture; GAMING MODE is next while the page's controls are off.
const QString kToGamingMode = QStringLiteral("Tab Tab Tab Tab Tab");
// With GAMING MODE on, back to the picture over APPLY, RESET, the key field and the selector.
const QString kBackToPicture = QStringLiteral("shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab");
// From ESC, where the selection starts: down the left column to CAPS, then right to A.
const QString kEscToA = QStringLiteral("Down Down Down Right");

} // namespace

class tst_KeyboardUse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void mediaFunctionAndApplyByKeyboard();
    void pressedKeyFillsTheKeyField();

private:
    void startProgram();
    bool keys(const QString &sequence);
    QByteArray keyPair(int matrix);

    std::unique_ptr<XSession> m_x;
    QTemporaryDir m_work;
    QString m_state;
};

void tst_KeyboardUse::init()
{
    m_x = std::make_unique<XSession>();
    if (!m_x->isValid())
        QSKIP(qPrintable(m_x->errorString()));
    m_state = m_work.filePath(QStringLiteral("keyboard.ini"));
    // Animations off: every movement takes 10 ms.
    QSettings config(m_x->modulesPath(QStringLiteral("setting/apConfig.bin")), QSettings::IniFormat);
    config.setValue(QStringLiteral("common/3"), 1);
}

void tst_KeyboardUse::cleanup()
{
    if (m_x && m_x->program()) {
        const QByteArray err = m_x->programStderr();
        for (const QByteArray &bad : documentWarningMarkers())
            QVERIFY2(!err.contains(bad), err.constData());
    }
    m_x.reset();
    QFile::remove(m_state);
}

void tst_KeyboardUse::startProgram()
{
    QVERIFY(m_x->startProgram({ QStringLiteral("--virtual-keyboard=") + m_state }));
    QVERIFY2(m_x->waitForWindow(), m_x->programStderr().constData());
    // The pointer rests outside the window, so nothing is lit by hovering.
    QVERIFY(m_x->moveTo(1200, 790));
    QVERIFY(m_x->waitForStart());
    QVERIFY(m_x->waitForStillScreen());
    // The first synthetic key of a session only switches X to the test's input device.
    QVERIFY(m_x->key(QStringLiteral("shift")));
}

// No pause between keys: the server queues them and the window handles them in turn. Where a key
// starts something that takes time, the caller waits for a still screen before the next ones.
bool tst_KeyboardUse::keys(const QString &sequence)
{
    for (const QString &k : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!m_x->key(k))
            return false;
    }
    return true;
}

QByteArray tst_KeyboardUse::keyPair(int matrix)
{
    const QByteArray m = stateBlock(m_state, QStringLiteral("p0/keyMatrix"));
    return m.size() == 256 ? m.mid(2 * matrix, 2) : QByteArray();
}

void tst_KeyboardUse::mediaFunctionAndApplyByKeyboard()
{
    startProgram();
    QVERIFY(keys(kToGamingMode + QStringLiteral(" space ") + kBackToPicture + QLatin1Char(' ') + kEscToA));
    // The function selector: open it, one row down to MEDIA, choose.
    QVERIFY(keys(QStringLiteral("Tab Down Down Return")));
    QVERIFY(m_x->waitForStillScreen());
    // The media list: open it, down to row 5 (VOLUME UP), choose.
    QVERIFY(keys(QStringLiteral("Tab Down")));
    QVERIFY(m_x->waitForStillScreen());
    QVERIFY(keys(QStringLiteral("Down Down Down Down Down Down Return")));
    QVERIFY(m_x->waitForStillScreen());
    // RESET, then APPLY.
    QVERIFY(keys(QStringLiteral("Tab Tab Return")));
    QTRY_COMPARE_WITH_TIMEOUT(keyPair(kMatrixA), QByteArray::fromHex("E930"), 10000);
}

void tst_KeyboardUse::pressedKeyFillsTheKeyField()
{
    startProgram();
    QVERIFY(keys(kToGamingMode + QStringLiteral(" space ") + kBackToPicture + QLatin1Char(' ') + kEscToA));
    // The selector, then the key field: focused, it waits for a key.
    QVERIFY(keys(QStringLiteral("Tab Tab")));
    QVERIFY(m_x->waitForStillScreen());
    QVERIFY(keys(QStringLiteral("F5")));
    QVERIFY(m_x->waitForStillScreen());
    QVERIFY(keys(QStringLiteral("Tab Tab Return")));
    // F5 is usage 0x3E: the pair is 0x3E, 0x00.
    QTRY_COMPARE_WITH_TIMEOUT(keyPair(kMatrixA), QByteArray::fromHex("3E00"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(profileList(m_x->modulesPath(QStringLiteral("setting/p1.bin")),
                                  QStringLiteral("keydefine0/%1").arg(kMatrixA)),
        QList<int>({ 0x3E, 0 }), 10000);
}

QTEST_GUILESS_MAIN(tst_KeyboardUse)
#include "tst_keyboarduse.moc"
