// SPDX-License-Identifier: GPL-3.0-or-later
// Edits issued faster than the link takes them, from a timer: they must neither nest nor reorder,
// and the keyboard must end equal to the files.
#include "hid_thread.h"
#include "myqquickview.h"
#include "programfiles.h"
#include "testmodules.h"
#include "viewsync.h"
#include "virtualkeyboard.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr int PictureUploads = 100;
constexpr int TickMs = 5;
const QString MacroName = QStringLiteral("Macro. 001"); // bound to slot 0 in the shipped tree
constexpr int MacroSlot = 0;

// Picture k: every key's mode byte is k and its colours differ per key and per upload, so a plane
// of another upload or a shifted plane shows.
QVariantList picture(int k)
{
    QVariantList values;
    for (int key = 0; key < 128; ++key)
        values << k << (k * 2 + key) % 256 << (k * 3 + key) % 256 << (255 - k - key + 256) % 256;
    return values;
}

// The picture as the keyboard keeps it: planes 0..3, mode bytes then colours at device scale.
QByteArray planesOf(const QList<int> &values)
{
    QByteArray planes(512, '\0');
    for (int key = 0; key < 128 && 4 * key + 3 < values.size(); ++key) {
        planes[key] = char(values[4 * key]);
        for (int c = 1; c <= 3; ++c)
            planes[c * 128 + key] = char(values[4 * key + c] / 4);
    }
    return planes;
}

// Save n of the macro holds n steps, alternately pressing and releasing the next key name.
QStringList macroSteps(int n, const QStringList &keyNames)
{
    QStringList lines;
    for (int i = 0; i < n; ++i) {
        const QString key = keyNames.at((i / 2) % keyNames.size());
        lines << key + (i % 2 ? QStringLiteral("      [Up]") : QStringLiteral("    [Down]"));
    }
    return lines;
}

// The slot block of the macro file's lines: start word, one word per key step, end word, each
// word low byte first, zero-filled.
QByteArray macroBlockOf(const QStringList &lines, const QMap<QString, quint8> &codes)
{
    QByteArray block = QByteArray::fromHex("0100");
    for (const QString &line : lines) {
        const bool press = line.endsWith(QStringLiteral("[Down]"));
        block += char(codes.value(line.left(line.size() - 10)));
        block += char(press ? 0x01 : 0x81);
    }
    block += QByteArray(2, '\0');
    return block.leftJustified(128, '\0');
}

// Calls work() every TickMs from a fresh single-shot timer armed before the work starts, so a tick
// can fire inside the previous one wherever events are handled (as a QML Timer's can). Records how
// deep ticks nest and how much stack lies between the outermost tick and the deepest.
class Ticker {
public:
    Ticker(int count, std::function<void(int)> work)
        : m_count(count)
        , m_work(std::move(work))
    {
    }
    void start()
    {
        QTimer::singleShot(TickMs, [this] { tick(); });
    }
    bool finished() const { return m_done == m_count; }
    int maxDepth() const { return m_maxDepth; }
    qptrdiff maxStackBytes() const { return m_maxStack; }
    // The longest time between two ticks: how long the UI thread went without handling events.
    qint64 longestGapMs() const { return m_longestGap; }

private:
    void tick()
    {
        const int k = m_started++;
        if (m_started < m_count)
            start();
        if (m_clock.isValid())
            m_longestGap = std::max(m_longestGap, m_clock.restart());
        else
            m_clock.start();
        const char marker = 0;
        const quintptr here = quintptr(&marker);
        if (++m_depth == 1)
            m_outermost = here;
        m_maxDepth = std::max(m_maxDepth, m_depth);
        m_maxStack = std::max(m_maxStack, qptrdiff(m_outermost - here));
        m_work(k);
        --m_depth;
        ++m_done;
    }

    int m_count;
    std::function<void(int)> m_work;
    int m_started = 0;
    int m_done = 0;
    int m_depth = 0;
    int m_maxDepth = 0;
    quintptr m_outermost = 0;
    qptrdiff m_maxStack = 0;
    QElapsedTimer m_clock;
    qint64 m_longestGap = 0;
};

using Work = std::function<void(myQQuickView &, VirtualKeyboard &, int k, const QStringList &keyNames)>;

} // namespace

Q_DECLARE_METATYPE(Work)

class tst_CommandOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rapidEditsEndEqualToTheFiles_data();
    void rapidEditsEndEqualToTheFiles();
};

void tst_CommandOrder::rapidEditsEndEqualToTheFiles_data()
{
    QTest::addColumn<Work>("work");
    QTest::addColumn<bool>("listen"); // the keyboard's notifications are listened to
    QTest::addColumn<int>("profiles"); // P01 ... this many are edited and shown

    const auto upload = [](myQQuickView &view, int k) { view.ui_12H_SetUserPicture(0, 0, picture(k)); };
    QTest::newRow("picture uploads and saves of a bound macro") << Work(
        [=](myQQuickView &view, VirtualKeyboard &, int k, const QStringList &keyNames) {
            upload(view, k);
            if (k % 2 == 0)
                QVERIFY(view.saveMacroIni(MacroName, macroSteps(k / 2 + 1, keyNames)).toBool());
        }) << false << 1;
    QTest::newRow("brightness and speed drags") << Work(
        [](myQQuickView &view, VirtualKeyboard &, int k, const QStringList &) {
            view.ui_08H_SetLEDType(0x01, uchar(k % 64), uchar(1 + k % 4), 0, 7, 0, 0);
        }) << false << 1;
    QTest::newRow("profile clicks during uploads") << Work(
        [=](myQQuickView &view, VirtualKeyboard &, int k, const QStringList &) {
            if (k % 10 == 0) {
                view.ui_21H_SetCurrentProfile((k / 10) % 3);
                view.syncLed(); // as a click on the profile button does
            }
            upload(view, k);
        }) << false << 3;
    QTest::newRow("a reset while uploads are queued") << Work(
        [=](myQQuickView &view, VirtualKeyboard &, int k, const QStringList &) {
            upload(view, k);
            if (k == PictureUploads / 2) {
                view.resetProfile(0);
                view.syncLed();
            }
        }) << false << 1;
    QTest::newRow("the lighting key meanwhile") << Work(
        [](myQQuickView &view, VirtualKeyboard &keyboard, int k, const QStringList &) {
            view.ui_12H_SetUserPicture(0, 0, picture(k));
            if (k == PictureUploads / 2)
                QMetaObject::invokeMethod(&keyboard, "pressLightingKey");
        }) << true << 1;
}

// Edits issued from a timer faster than the link takes them: none runs inside another, and the
// keyboard ends equal to the files in every profile.
void tst_CommandOrder::rapidEditsEndEqualToTheFiles()
{
    QFETCH(Work, work);
    QFETCH(bool, listen);
    QFETCH(int, profiles);
    TestModules modules;
    const QString stateFile = modules.root() + QStringLiteral("/state.ini");
    VirtualKeyboard keyboard(stateFile);
    Hid_Thread hid(keyboard.hidApi());
    hid.replaceDevices({ VirtualKeyboard::description() });
    if (!listen)
        hid.stopListener();
    myQQuickView view;
    view.setDeviceLink(&hid);
    QVERIFY(syncFirmware(view));
    view.initUI(); // the profile on screen leads from now on
    QVERIFY(syncLighting(view)); // as the main page does at start-up
    QStringList keyNames;
    for (auto it = view.keyNameMap().cbegin(); it != view.keyNameMap().cend() && keyNames.size() < 20; ++it) {
        if (it.value() != 0 && it.key().size() == 1)
            keyNames << it.key();
    }
    QVERIFY(keyNames.size() >= 10);

    Ticker ticker(PictureUploads, [&](int k) { work(view, keyboard, k, keyNames); });
    ticker.start();
    QTRY_VERIFY_WITH_TIMEOUT(ticker.finished() && !hid.hasQueuedCommands() && hid.isIdle(), 60000);
    hid.waitForWriteTransfer();
    // The lighting syncLed asked for, and a notification, are taken through the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(hid.isIdle() && !hid.hasQueuedCommands(), 10000);
    QCoreApplication::processEvents();
    qInfo("ticks nested at most %d deep, at most %lld ms between two ticks", ticker.maxDepth(),
        ticker.longestGapMs());
    QCOMPARE(ticker.maxDepth(), 1); // no tick ever runs inside another
    QVERIFY(ticker.maxStackBytes() < 256 * 1024);

    keyboard.saveState();
    QCOMPARE(int(keyboard.memory().profile), int(view.currentProfile()));
    for (int profile = 0; profile < profiles; ++profile) {
        view.profileSettings().at(profile)->sync();
        const QString file = modules.path(QStringLiteral("setting/p%1.bin").arg(profile + 1));
        const QString group = QStringLiteral("p%1/").arg(profile);
        const QList<int> stored = profileList(file, QStringLiteral("userPicture/0"));
        if (stored.size() == 512)
            QCOMPARE(
                stateBlock(stateFile, group + QStringLiteral("picture0")).toHex(), planesOf(stored).toHex());
        QList<int> ledType = profileList(file, QStringLiteral("color/ledType"));
        QByteArray led;
        for (int b : ledType)
            led.append(char(b));
        QCOMPARE(stateBlock(stateFile, group + QStringLiteral("ledType")).toHex(), led.toHex());
    }
    if (QTest::currentDataTag() == QByteArray("picture uploads and saves of a bound macro")) {
        const QStringList lines = view.loadMacroIni(MacroName);
        QCOMPARE(lines.size(), PictureUploads / 2);
        QCOMPARE(stateBlock(stateFile, QStringLiteral("macro/%1").arg(MacroSlot)).toHex(),
            macroBlockOf(lines, view.keyNameMap()).toHex());
    }
}

QTEST_MAIN(tst_CommandOrder)
#include "tst_commandorder.moc"
