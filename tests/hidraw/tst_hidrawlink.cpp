// SPDX-License-Identifier: GPL-3.0-or-later
// The device link over the real libhidapi-hidraw, against the virtual keyboard served as hidraw nodes:
// the command set moves the same bytes as against the in-process keyboard, and the transport's
// failure rules hold for faults only a kernel-like node can produce.
#include "hid_thread.h"
#include "hidrawserver.h"
#include "hidtrace.h"
#include "keyboardmemory.h"
#include "linkfixture.h"
#include "programfiles.h"
#include "virtualkeyboard.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

template <size_t N> QByteArray hex(const std::array<uchar, N> &a, size_t count = N)
{
    return QByteArray(reinterpret_cast<const char *>(a.data()), int(count)).toHex();
}

// One command of the table; a reading one returns its outputs as text.
struct Step {
    const char *name;
    std::function<QByteArray(Hid_Thread &)> run;
};

QList<Step> readingSteps()
{
    return {
        { "80H",
            [](Hid_Thread &h) {
                ushort version = 0;
                uchar mode = 0;
                h.hid_80H_GetFWVersion(version, mode);
                return QByteArray::number(version, 16) + ' ' + QByteArray::number(mode);
            } },
        { "82H",
            [](Hid_Thread &h) {
                std::array<uchar, 3> b {};
                h.hid_82H_GetKeyboardoption(b[0], b[1], b[2]);
                return hex(b);
            } },
        { "84H",
            [](Hid_Thread &h) {
                uchar sens = 0;
                h.hid_84H_GetButtonSensitivity(sens);
                return QByteArray::number(sens);
            } },
        { "88H",
            [](Hid_Thread &h) {
                std::array<uchar, 7> v {};
                const bool ok = h.hid_88H_GetLEDType(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
                return QByteArray::number(ok) + ' ' + hex(v);
            } },
        { "8CH",
            [](Hid_Thread &h) {
                std::array<uchar, 128> b {};
                h.hid_8CH_GetKeyMatrix_1(b.data());
                return hex(b);
            } },
        { "8DH",
            [](Hid_Thread &h) {
                std::array<uchar, 128> b {};
                h.hid_8DH_GetKeyMatrix_2(b.data());
                return hex(b);
            } },
        { "90H",
            [](Hid_Thread &h) {
                std::array<uchar, 128> b {};
                h.hid_90H_GetMacroKey(5, b.data());
                return hex(b);
            } },
        { "92H",
            [](Hid_Thread &h) {
                std::array<uchar, 128> b {};
                h.hid_92H_GetUserPicture(3, 1, b.data());
                return hex(b);
            } },
        { "A1H",
            [](Hid_Thread &h) {
                uchar profile = 0xFF;
                const bool ok = h.hid_A1H_GetCurrentProfile(profile);
                return QByteArray::number(ok) + ' ' + QByteArray::number(profile);
            } },
        { "B0H",
            [](Hid_Thread &h) {
                std::array<uchar, 64> b {};
                const bool ok = h.hid_B0H_GetSevenColor(b.data());
                return QByteArray::number(ok) + ' ' + hex(b);
            } },
    };
}

// Every command once: the reads, the writes (each waited for), the reads again.
QList<Step> commandTable()
{
    const auto write = [](const char *name, std::function<void(Hid_Thread &)> call) {
        return Step { name, [call](Hid_Thread &h) {
                         call(h);
                         h.waitForWriteTransfer();
                         return QByteArray();
                     } };
    };
    const auto withBlock = [](int seed, std::function<void(Hid_Thread &, uchar *)> call) {
        return [seed, call](Hid_Thread &h) {
            auto block = pattern(seed);
            call(h, block.data());
        };
    };
    QList<Step> table = readingSteps();
    table += {
        write("02H", [](Hid_Thread &h) { h.hid_02H_SetKeyboardoption(1, 2, 3); }),
        write("04H", [](Hid_Thread &h) { h.hid_04H_SetButtonSensitivity(9); }),
        write("08H", [](Hid_Thread &h) { h.hid_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7); }),
        write("09H", [](Hid_Thread &h) { h.hid_09H_StopMacroSending(); }),
        write("0CH", withBlock(10, [](Hid_Thread &h, uchar *b) { h.hid_0CH_SetKeyMatrix_1(b); })),
        write("0DH", withBlock(11, [](Hid_Thread &h, uchar *b) { h.hid_0DH_SetKeyMatrix_2(b); })),
        write("0FH", [](Hid_Thread &h) { h.hid_0FH_SetISPBootLoader(); }),
        write("10H", withBlock(12, [](Hid_Thread &h, uchar *b) { h.hid_10H_SetMacroKey(5, b); })),
        write("12H", withBlock(13, [](Hid_Thread &h, uchar *b) { h.hid_12H_SetUserPicture(3, 1, b); })),
        write("13H", [](Hid_Thread &h) { h.hid_13H_SetRecoveryData(); }),
        write("30H", withBlock(14, [](Hid_Thread &h, uchar *b) { h.hid_30H_SetSevenColor(b); })),
    };
    table += readingSteps();
    table += write("21H", [](Hid_Thread &h) { h.hid_21H_SetCurrentProfile(4); });
    table += readingSteps();
    return table;
}

// What one run of the table left: the outputs, the trace with the interface paths named by role,
// and the keyboard's state file.
struct Run {
    QByteArrayList outputs;
    QByteArrayList trace;
    QByteArray state;
};

QByteArrayList normalisedTrace(
    const QString &file, const QString &commandPath, const QString &notificationPath)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    QByteArray text = f.readAll();
    text.replace(commandPath.toLatin1(), "COMMAND").replace(notificationPath.toLatin1(), "NOTIFICATION");
    return text.split('\n');
}

void truncate(const QString &file)
{
    QFile f(file);
    f.resize(0);
}

// Runs the table on a link made from api, with interfaces given or enumerated.
Run runTable(const HidApi &api, const QString &traceFile, const QString &commandPath,
    const QString &notificationPath, bool given, const QString &stateFile)
{
    Run run;
    Hid_Thread hid(api);
    if (given)
        hid.setGivenInterfaces(commandPath, notificationPath);
    hid.replaceDevices({ VirtualKeyboard::description() });
    hid.stopListener();
    truncate(traceFile); // only what the commands did
    for (const Step &step : commandTable())
        run.outputs.append(QByteArray(step.name) + ": " + step.run(hid));
    hid.shutdown();
    run.trace = normalisedTrace(traceFile, commandPath, notificationPath);
    run.state = fileContent(stateFile);
    return run;
}

// A device link on the real hidapi, given the server's nodes; the listener stopped.
struct RealLink {
    explicit RealLink(const HidrawServer &server)
        : hid(systemHidApi())
    {
        hid.setGivenInterfaces(server.commandNode(), server.notificationNode());
        check();
    }
    ~RealLink() { hid.shutdown(); }
    void check()
    {
        hid.replaceDevices({ VirtualKeyboard::description() });
        hid.stopListener();
    }
    Hid_Thread hid;
};

} // namespace

class tst_HidrawLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandTableMatchesTheVirtualKeyboard();
    void faults_data();
    void faults();
    void unplugInTheMiddleOfAPicture();
};

void tst_HidrawLink::commandTableMatchesTheVirtualKeyboard()
{
    QTemporaryDir dir;
    const QString inProcessState = dir.filePath(QStringLiteral("in-process.ini"));
    const QString servedState = dir.filePath(QStringLiteral("served.ini"));
    QVERIFY(saveKeyboardMemory(inProcessState, distinctMemory()));
    QVERIFY(saveKeyboardMemory(servedState, distinctMemory()));

    HidrawServer server;
    Q5_START_HIDRAW_SERVER(server, { QStringLiteral("--state=") + servedState });

    const QString trace = dir.filePath(QStringLiteral("trace.txt"));
    Run inProcess;
    {
        VirtualKeyboard keyboard(inProcessState);
        inProcess = runTable(tracingHidApi(keyboard.hidApi(), trace), trace, VirtualKeyboard::commandPath(),
            VirtualKeyboard::notificationPath(), false, inProcessState);
    }
    const Run served = runTable(tracingHidApi(systemHidApi(), trace), trace, server.commandNode(),
        server.notificationNode(), true, servedState);

    // The in-process keyboard answered as its own tests expect, so the comparison is not of two
    // empty runs.
    QVERIFY(inProcess.outputs.contains("80H: 105 3"));
    QVERIFY(inProcess.trace.size() > 300);
    QCOMPARE(served.outputs, inProcess.outputs);
    QCOMPARE(served.trace, inProcess.trace);
    QCOMPARE(served.state, inProcess.state);
    QVERIFY(loadKeyboardMemory(servedState) == loadKeyboardMemory(inProcessState));
    QVERIFY2(server.stop(), server.serverStderr().constData());
}

void tst_HidrawLink::faults_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<bool>("pathEmptied"); // the failure is a failed open

    QTest::newRow("HIDIOCGRDESCSIZE refused") << QByteArray("fail-descriptor-size on") << true;
    QTest::newRow("open refused") << QByteArray("fail-open command") << true;
    QTest::newRow("feature report EIO") << QByteArray("fail-feature on") << false;
    QTest::newRow("short data reports") << QByteArray("short-read 10") << false;
}

// Each fault: a write and a read fail the documented way, the flag comes back, and once the
// fault is gone (and a device check has run) the same commands work.
void tst_HidrawLink::faults()
{
    QFETCH(QByteArray, fault);
    QFETCH(bool, pathEmptied);
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("state.ini"));
    QVERIFY(saveKeyboardMemory(state, distinctMemory()));
    HidrawServer server;
    Q5_START_HIDRAW_SERVER(server, { QStringLiteral("--state=") + state });
    RealLink link(server);
    QVERIFY(!link.hid.devices().value(0).commandPath.isEmpty());
    const QByteArray before = fileContent(state);

    QVERIFY(server.control(fault));
    auto colours = pattern(60);
    link.hid.hid_30H_SetSevenColor(colours.data());
    link.hid.waitForWriteTransfer();
    QVERIFY(link.hid.isIdle());
    auto mine = pattern(99);
    QVERIFY(!link.hid.hid_B0H_GetSevenColor(mine.data()));
    QCOMPARE(hex(mine), hex(pattern(99))); // the short rows fail at their first chunk
    QVERIFY(link.hid.isIdle());
    QCOMPARE(link.hid.devices().value(0).commandPath.isEmpty(), pathEmptied);
    if (fault != "short-read 10")
        QCOMPARE(fileContent(state), before); // nothing reached the firmware
    QVERIFY(server.isRunning());

    QVERIFY(server.control("clear"));
    link.check();
    link.hid.hid_30H_SetSevenColor(colours.data());
    link.hid.waitForWriteTransfer();
    std::array<uchar, 64> back {};
    QVERIFY(link.hid.hid_B0H_GetSevenColor(back.data()));
    QCOMPARE(hex(back), hex(colours, 64));
    QVERIFY(link.hid.isIdle());
    QVERIFY2(server.stop(), server.serverStderr().constData());
}

void tst_HidrawLink::unplugInTheMiddleOfAPicture()
{
    HidrawServer server;
    Q5_START_HIDRAW_SERVER(server);
    RealLink link(server);
    // Plane 0 takes data reports 0 and 1; the second report of plane 1 meets the unplug.
    QVERIFY(server.control("unplug-after-writes 3"));
    std::array<std::array<uchar, 128>, 4> planes = { pattern(70), pattern(71), pattern(72), pattern(73) };
    {
        Hid_Thread::CommandGroup group(&link.hid);
        for (uchar p = 0; p < 4; ++p)
            link.hid.hid_12H_SetUserPicture(1, p, planes[p].data());
    }
    link.hid.waitForWriteTransfer();
    QVERIFY(link.hid.isIdle());
    QVERIFY(!QFileInfo::exists(server.commandNode()));
    QCOMPARE(link.hid.devices().value(0).commandPath, QString()); // the next plane's open failed

    uchar profile = 7;
    QVERIFY(!link.hid.hid_A1H_GetCurrentProfile(profile));
    QCOMPARE(profile, uchar(0)); // a failed transfer gives profile 0

    QVERIFY(server.control("plug on"));
    link.check();
    std::array<uchar, 128> back {};
    link.hid.hid_92H_GetUserPicture(1, 0, back.data());
    QCOMPARE(hex(back), hex(planes[0]));
    link.hid.hid_92H_GetUserPicture(1, 1, back.data());
    QCOMPARE(hex(back), QByteArray(128, '\0').toHex()); // half a block is not stored
    link.hid.hid_12H_SetUserPicture(1, 2, planes[2].data());
    link.hid.hid_92H_GetUserPicture(1, 2, back.data());
    QCOMPARE(hex(back), hex(planes[2]));
    QVERIFY(link.hid.isIdle());
    QVERIFY2(server.stop(), server.serverStderr().constData());
}

QTEST_GUILESS_MAIN(tst_HidrawLink)
#include "tst_hidrawlink.moc"
