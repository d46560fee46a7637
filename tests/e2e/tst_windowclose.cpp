// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the window as a window manager does (WM_DELETE_WINDOW, what Alt+F4 sends): with an
// unapplied change the program asks first and STAY keeps it running; with nothing unapplied, or
// once the change is discarded, it ends cleanly.
//
// With Q5_SCREENSHOT_DIR set, the question is photographed there.
#include "programfiles.h"
#include "xsession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <xcb/xcb.h>

namespace {

// Window coordinates (the window sits at the screen's top left).
constexpr QPoint kMenuColor(83, 272);
constexpr QPoint kEffectList(280, 181);
constexpr int kEffectPitch = 22;
constexpr int kRippleRow = 5;
constexpr QRect kControlsArea(171, 96, 759, 200);
// The question's three answers (APPLY, DISCARD, STAY), centred in the window.
constexpr QPoint kDiscard(500, 326);
constexpr QPoint kStay(612, 326);
constexpr QRect kDialogArea(300, 240, 400, 120);

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// What a window manager sends when the user closes a window.
bool sendDeleteWindow(XSession &x)
{
    const QByteArray display = x.environment().value(QStringLiteral("DISPLAY")).toLatin1();
    xcb_connection_t *c = xcb_connect(display.constData(), nullptr);
    bool sent = false;
    if (!xcb_connection_has_error(c)) {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(x.windowId().toULong());
        event.type = atom(c, "WM_PROTOCOLS");
        event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        const xcb_void_cookie_t cookie = xcb_send_event_checked(
            c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_generic_error_t *error = xcb_request_check(c, cookie);
        sent = error == nullptr;
        std::free(error);
    }
    xcb_disconnect(c);
    return sent;
}

} // namespace

class tst_WindowClose : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void nothingUnappliedClosesAtOnce();
    void unappliedChangeAsksFirst();

private:
    // Clicks once the area is at rest and waits until it looks different.
    bool clickAndWait(QPoint p, const QRect &area);
    bool closeAndWaitForQuestion();

    std::unique_ptr<XSession> m_x;
    std::unique_ptr<QTemporaryDir> m_work;
};

void tst_WindowClose::init()
{
    m_x = std::make_unique<XSession>();
    if (!m_x->isValid())
        QSKIP(qPrintable(m_x->errorString()));
    m_x->switchAnimationsOff();
    m_work = std::make_unique<QTemporaryDir>();
    const QString state = m_work->filePath(QStringLiteral("keyboard.ini"));
    QVERIFY(m_x->startProgram({ QStringLiteral("--virtual-keyboard=") + state }));
    QVERIFY2(m_x->waitForWindow(), m_x->programStderr().constData());
    QVERIFY2(m_x->waitForStart(), m_x->programStderr().constData());
}

void tst_WindowClose::cleanup()
{
    m_x.reset();
    m_work.reset();
}

bool tst_WindowClose::clickAndWait(QPoint p, const QRect &area)
{
    if (!m_x->moveTo(p.x(), p.y()) || !m_x->waitForStillScreen(area))
        return false;
    const QImage before = m_x->grab(area);
    return m_x->click(p.x(), p.y()) && m_x->waitForScreenChange(before, area);
}

bool tst_WindowClose::closeAndWaitForQuestion()
{
    if (!m_x->moveTo(0, 0) || !m_x->waitForStillScreen(kDialogArea))
        return false;
    const QImage before = m_x->grab(kDialogArea);
    return sendDeleteWindow(*m_x) && m_x->waitForScreenChange(before, kDialogArea);
}

void tst_WindowClose::nothingUnappliedClosesAtOnce()
{
    QVERIFY(sendDeleteWindow(*m_x));
    int exitCode = -1;
    QVERIFY2(m_x->waitForExit(10000, &exitCode), m_x->programStderr().constData());
    QCOMPARE(exitCode, 0);
}

void tst_WindowClose::unappliedChangeAsksFirst()
{
    const QString p1 = m_x->modulesPath(QStringLiteral("setting/p1.bin"));
    QVERIFY(clickAndWait(kMenuColor, kControlsArea));
    const QByteArray profileBefore = fileContent(p1);
    // An effect chosen and not applied.
    QVERIFY(clickAndWait(kEffectList, kControlsArea));
    QVERIFY(clickAndWait(kEffectList + QPoint(0, kEffectPitch * (kRippleRow + 1)), kControlsArea));

    QVERIFY(closeAndWaitForQuestion());
    if (const QString dir = qEnvironmentVariable("Q5_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        QVERIFY(m_x->screenshot(dir + QStringLiteral("/close-asks-unapplied.png")));
    }
    QVERIFY(clickAndWait(kStay, kDialogArea));
    // Staying: the question is gone, the program runs on and nothing was stored.
    QCOMPARE(m_x->program()->state(), QProcess::Running);
    QCOMPARE(fileContent(p1), profileBefore);

    // Asked again, DISCARD ends the program without storing the change.
    QVERIFY(closeAndWaitForQuestion());
    QVERIFY(m_x->click(kDiscard.x(), kDiscard.y()));
    int exitCode = -1;
    QVERIFY2(m_x->waitForExit(10000, &exitCode), m_x->programStderr().constData());
    QCOMPARE(exitCode, 0);
    QCOMPARE(fileContent(p1), profileBefore);
}

QTEST_GUILESS_MAIN(tst_WindowClose)
#include "tst_windowclose.moc"
