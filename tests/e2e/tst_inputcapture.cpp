// SPDX-License-Identifier: GPL-3.0-or-later
// System-wide input capture in the real program: with another window focused, every key of the
// shipped keyboard layout and the three main mouse buttons, pressed through XTEST, reach the
// program as the usage codes of the key code table.
#include "testmodules.h"
#include "xsession.h"

#include <QRegularExpression>
#include <QSettings>
#include <QtTest>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <map>

namespace {

// USB keyboard usage -> Linux key code (the kernel's HID keyboard table); X keycode = code + 8.
const std::map<int, int> linuxKeyOfUsage = {
    { 0x04, 30 },
    { 0x05, 48 },
    { 0x06, 46 },
    { 0x07, 32 },
    { 0x08, 18 },
    { 0x09, 33 },
    { 0x0A, 34 },
    { 0x0B, 35 },
    { 0x0C, 23 },
    { 0x0D, 36 },
    { 0x0E, 37 },
    { 0x0F, 38 },
    { 0x10, 50 },
    { 0x11, 49 },
    { 0x12, 24 },
    { 0x13, 25 },
    { 0x14, 16 },
    { 0x15, 19 },
    { 0x16, 31 },
    { 0x17, 20 },
    { 0x18, 22 },
    { 0x19, 47 },
    { 0x1A, 17 },
    { 0x1B, 45 },
    { 0x1C, 21 },
    { 0x1D, 44 },
    { 0x1E, 2 },
    { 0x1F, 3 },
    { 0x20, 4 },
    { 0x21, 5 },
    { 0x22, 6 },
    { 0x23, 7 },
    { 0x24, 8 },
    { 0x25, 9 },
    { 0x26, 10 },
    { 0x27, 11 },
    { 0x28, 28 },
    { 0x29, 1 },
    { 0x2A, 14 },
    { 0x2B, 15 },
    { 0x2C, 57 },
    { 0x2D, 12 },
    { 0x2E, 13 },
    { 0x2F, 26 },
    { 0x30, 27 },
    { 0x31, 43 },
    { 0x32, 43 },
    { 0x33, 39 },
    { 0x34, 40 },
    { 0x35, 41 },
    { 0x36, 51 },
    { 0x37, 52 },
    { 0x38, 53 },
    { 0x39, 58 },
    { 0x3A, 59 },
    { 0x3B, 60 },
    { 0x3C, 61 },
    { 0x3D, 62 },
    { 0x3E, 63 },
    { 0x3F, 64 },
    { 0x40, 65 },
    { 0x41, 66 },
    { 0x42, 67 },
    { 0x43, 68 },
    { 0x44, 87 },
    { 0x45, 88 },
    { 0x46, 99 },
    { 0x47, 70 },
    { 0x48, 119 },
    { 0x49, 110 },
    { 0x4A, 102 },
    { 0x4B, 104 },
    { 0x4C, 111 },
    { 0x4D, 107 },
    { 0x4E, 109 },
    { 0x4F, 106 },
    { 0x50, 105 },
    { 0x51, 108 },
    { 0x52, 103 },
    { 0x53, 69 },
    { 0x54, 98 },
    { 0x55, 55 },
    { 0x56, 74 },
    { 0x57, 78 },
    { 0x58, 96 },
    { 0x59, 79 },
    { 0x5A, 80 },
    { 0x5B, 81 },
    { 0x5C, 75 },
    { 0x5D, 76 },
    { 0x5E, 77 },
    { 0x5F, 71 },
    { 0x60, 72 },
    { 0x61, 73 },
    { 0x62, 82 },
    { 0x63, 83 },
    { 0x64, 86 },
    { 0x65, 127 },
    { 0xE0, 29 },
    { 0xE1, 42 },
    { 0xE2, 56 },
    { 0xE3, 125 },
    { 0xE4, 97 },
    { 0xE5, 54 },
    { 0xE6, 100 },
};

struct LayoutKey {
    QString label;
    int usage = 0; // the key's code in the layout
    int reported = 0; // the code the program reports for it
};

// The keys of layout 0 with an ordinary usage code. The key left of Enter (scan code 2B) is
// reported as 0x32 whenever layout type 0 is in use, whatever the layout names it.
QList<LayoutKey> shippedLayoutKeys()
{
    QSettings hw(shippedDataDir() + QStringLiteral("/setting/HWDef.bin"), QSettings::IniFormat);
    QList<LayoutKey> keys;
    const int total = hw.value(QStringLiteral("0/total_HW")).toInt();
    for (int i = 1; i <= total; ++i) {
        const QStringList fields = hw.value(QStringLiteral("0/%1").arg(i)).toStringList();
        if (fields.size() != 6)
            continue;
        const int code = fields[5].toInt();
        if (code <= 0 || code > 0xFF)
            continue; // Fn and keys that are no keyboard usage never reach the computer
        keys.append({ fields[3], code, code == 0x31 ? 0x32 : code });
    }
    return keys;
}

QMap<int, QString> keyCodeTableNames()
{
    QSettings table(shippedDataDir() + QStringLiteral("/setting/KeyCodeDef.bin"), QSettings::IniFormat);
    const QStringList names = table.value(QStringLiteral("common/usbStr")).toStringList();
    const QStringList codes = table.value(QStringLiteral("common/usbCode")).toStringList();
    QMap<int, QString> byCode;
    for (int i = 0; i < qMin(names.size(), codes.size()); ++i)
        byCode.insert(codes[i].toInt(), names[i]);
    return byCode;
}

QStringList reportLines(const QByteArray &stderrText, const QString &kind)
{
    QStringList lines;
    const QRegularExpression line(
        QStringLiteral("q5\\.input: (%1 .*)$").arg(kind), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromLocal8Bit(stderrText)); it.hasNext();)
        lines.append(it.next().captured(1));
    return lines;
}

// A small window of the test's own that holds the input focus, so the program is not focused.
class FocusWindow {
public:
    explicit FocusWindow(const QString &display)
        : m_display(XOpenDisplay(display.toLocal8Bit().constData()))
    {
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 1100, 650, 120, 100, 0, 0, 0);
        XSelectInput(m_display, m_window, StructureNotifyMask);
        XMapWindow(m_display, m_window);
        XEvent event;
        do
            XNextEvent(m_display, &event);
        while (event.type != MapNotify);
    }
    ~FocusWindow()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isValid() const { return m_display && m_window; }

    bool takeFocus()
    {
        XSetInputFocus(m_display, m_window, RevertToPointerRoot, CurrentTime);
        XSync(m_display, False);
        Window focused = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focused, &revert);
        return focused == m_window;
    }

    // Asks a window to close, as a window manager's close button does.
    void requestClose(Window window)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XSync(m_display, False);
    }

private:
    Display *m_display = nullptr;
    Window m_window = 0;
};

} // namespace

class tst_InputCapture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysAndButtonsReachTheProgram();
};

void tst_InputCapture::keysAndButtonsReachTheProgram()
{
    XSession x;
    if (!x.isValid())
        QSKIP(qPrintable(x.errorString()));

    const QList<LayoutKey> keys = shippedLayoutKeys();
    QVERIFY2(keys.size() >= 100, "the shipped layout lists its keys");
    const QMap<int, QString> names = keyCodeTableNames();
    QStringList xdotoolKeys;
    QStringList expectedKeys;
    for (const LayoutKey &key : keys) {
        QVERIFY2(names.contains(key.reported),
            qPrintable(key.label + QStringLiteral(": not in the key code table")));
        const auto linuxKey = linuxKeyOfUsage.find(key.usage);
        QVERIFY2(linuxKey != linuxKeyOfUsage.end(), qPrintable(key.label));
        // xdotool reads numbers from 10 up as keycodes; Escape (keycode 9) goes by name.
        const int keycode = linuxKey->second + 8;
        const QString xkey = keycode < 10 ? QStringLiteral("Escape") : QString::number(keycode);
        xdotoolKeys << QStringLiteral("keydown") << xkey << QStringLiteral("keyup") << xkey;
        const QString hex = QStringLiteral("%1").arg(key.reported, 2, 16, QLatin1Char('0'));
        expectedKeys << QStringLiteral("key %1 down").arg(hex) << QStringLiteral("key %1 up").arg(hex);
    }

    FocusWindow focus(x.display());
    QVERIFY(focus.isValid());
    QProcessEnvironment logging;
    logging.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("q5.input.debug=true"));
    QVERIFY(x.startProgram({ QStringLiteral("--virtual-keyboard") }, logging));
    QVERIFY2(x.waitForWindow(), x.programStderr().constData());
    // The program's window takes the focus when it is shown; give it to ours.
    QTRY_VERIFY(focus.takeFocus());

    QVERIFY(x.xdotool(xdotoolKeys));
    QTRY_VERIFY2_WITH_TIMEOUT(reportLines(x.programStderr(), "key").size() >= expectedKeys.size(),
        x.programStderr().right(3000).constData(), 10000);
    QCOMPARE(reportLines(x.programStderr(), "key"), expectedKeys);

    QVERIFY(x.xdotool({ "mousemove", "1150", "700", "click", "1", "click", "2", "click", "3" }));
    const QStringList expectedButtons { "button f0 down at 1150,700", "button f0 up at 1150,700",
        "button f2 down at 1150,700", "button f2 up at 1150,700", "button f1 down at 1150,700",
        "button f1 up at 1150,700" };
    QTRY_VERIFY2_WITH_TIMEOUT(reportLines(x.programStderr(), "button").size() >= expectedButtons.size(),
        x.programStderr().right(3000).constData(), 10000);
    QCOMPARE(reportLines(x.programStderr(), "button"), expectedButtons);

    focus.requestClose(Window(x.windowId().toULong()));
    int exitCode = -1;
    QVERIFY2(x.waitForExit(10000, &exitCode), x.programStderr().constData());
    QCOMPARE(exitCode, 0);
}

QTEST_GUILESS_MAIN(tst_InputCapture)
#include "tst_inputcapture.moc"
