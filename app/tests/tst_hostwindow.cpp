// SPDX-License-Identifier: GPL-3.0-or-later
// The host window, its controller and the start-up sequence, with a root document that records
// what the native side calls.
#include "devicechangesource.h"
#include "followcontroller.h"
#include "hid_thread.h"
#include "myqquickview.h"
#include "startup.h"
#include "testmodules.h"
#include "ui_controler.h"
#include "userevent.h"
#include "widget.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QtTest>
#include <atomic>

namespace {

std::atomic<int> g_enumerations { 0 }; // counted on the link's thread

hid_device_info *countingEnumerate(unsigned short, unsigned short)
{
    ++g_enumerations;
    return nullptr;
}
void freeNothing(hid_device_info *) { }
hid_device *openNothing(const char *)
{
    return nullptr;
}
int failNonblocking(hid_device *, int)
{
    return -1;
}
int failSend(hid_device *, const unsigned char *, size_t)
{
    return -1;
}
int failGet(hid_device *, unsigned char *, size_t)
{
    return -1;
}
int failReadTimeout(hid_device *, unsigned char *, size_t, int)
{
    return -1;
}
void closeNothing(hid_device *) { }

// No device attached; counts the device checks through their enumeration.
const HidApi emptyBus { countingEnumerate, freeNothing, openNothing, failNonblocking, failSend, failGet,
    failSend, failGet, failReadTimeout, closeNothing };

QStringList recordedCalls(Widget &w)
{
    return w.view()->rootObject()->property("calls").toStringList();
}

} // namespace

class tst_HostWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void windowIsFramelessTranslucentAndSizedToTheView();
    void documentsReachTheFacadeByName();
    void startUpFillsThenRevealsTheUi();
    void otherUserEventsAreIgnored();
    void controllerMovesTheWindow_data();
    void controllerMovesTheWindow();
    void deviceChangeBurstGivesOneCheck();

private:
    std::unique_ptr<TestModules> m_modules;
    std::unique_ptr<DeviceChangeSource> m_changes;
    std::unique_ptr<Widget> m_widget;
};

void tst_HostWindow::init()
{
    m_modules = std::make_unique<TestModules>();
    m_modules->writeFile(QStringLiteral("setting/apConfig.bin"), "[common]\nname=Q5 Test Title\n");
    m_changes = std::make_unique<DeviceChangeSource>();
    g_enumerations = 0;
    m_widget = std::make_unique<Widget>(emptyBus, m_changes.get());
    m_widget->view()->setSource(QUrl::fromLocalFile(QStringLiteral(SPY_ROOT)));
    QVERIFY(m_widget->view()->rootObject());
}

void tst_HostWindow::cleanup()
{
    m_widget.reset();
    m_changes.reset();
    m_modules.reset();
}

void tst_HostWindow::windowIsFramelessTranslucentAndSizedToTheView()
{
    Widget &w = *m_widget;
    QCOMPARE(w.objectName(), QStringLiteral("Widget"));
    QCOMPARE(w.view()->objectName(), QStringLiteral("ui_View"));
    QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(w.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(w.size(), QSize(1000, 600));
    QCOMPARE(w.windowTitle(), QStringLiteral("Q5 Test Title"));
}

void tst_HostWindow::documentsReachTheFacadeByName()
{
    QQmlContext *context = m_widget->view()->rootContext();
    const auto published = [context](const char *name) {
        return context->contextProperty(QLatin1String(name)).value<QObject *>();
    };
    QCOMPARE(published("ui_View"), m_widget->view());
    QCOMPARE(published("ui_Ctl"), m_widget->controller());
    QCOMPARE(published("ui_Follow"), m_widget->controller()->follow());
    // Not given: left out, so the panel's typeof test finds no doctor rather than a null one.
    QVERIFY(!context->contextProperty(QStringLiteral("ui_Doctor")).isValid());
    QVERIFY(!context->contextProperty(QStringLiteral("hid")).isValid());
}

void tst_HostWindow::startUpFillsThenRevealsTheUi()
{
    startUp(*m_widget);
    // The device check runs in the link's turn, off this thread.
    QTRY_COMPARE(g_enumerations.load(), 1);
    QTRY_COMPARE(recordedCalls(*m_widget).size(), 4);
    QCOMPARE(
        recordedCalls(*m_widget), QStringList({ "setProtectUI(1)", "initUI", "setProtectUI(0)", "run" }));
    QVERIFY(m_widget->view()->rootObject()->property("publishedBeforeCalls").toBool());
    shutDown();
}

void tst_HostWindow::otherUserEventsAreIgnored()
{
    QCoreApplication::postEvent(m_widget.get(), new UserEvent(2176));
    QCoreApplication::postEvent(m_widget.get(), new QEvent(QEvent::Type(QEvent::User + 1)));
    QCoreApplication::postEvent(m_widget.get(), new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(recordedCalls(*m_widget).isEmpty());

    QCoreApplication::postEvent(m_widget.get(), new UserEvent(UserEvent::StartCode));
    QTRY_COMPARE(recordedCalls(*m_widget), QStringList({ "setProtectUI(0)", "run" }));
}

void tst_HostWindow::controllerMovesTheWindow_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("10 left") << -10 << 0;
    QTest::newRow("in place") << 0 << 0;
    QTest::newRow("down and right") << 25 << 7;
}

void tst_HostWindow::controllerMovesTheWindow()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    m_widget->move(300, 200);
    const QPoint before = m_widget->pos();
    m_widget->controller()->onXChanged(dx);
    m_widget->controller()->onYChanged(dy);
    QCOMPARE(m_widget->pos(), before + QPoint(dx, dy));
}

void tst_HostWindow::deviceChangeBurstGivesOneCheck()
{
    QElapsedTimer clock;
    clock.start();
    qint64 lastChange = 0;
    // Changes 300 ms apart, each well inside the delay: the spacing is the scenario, so it is fixed.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            QTest::qWait(300);
        Q_EMIT m_changes->deviceChanged();
        lastChange = clock.elapsed();
    }
    QTRY_COMPARE_WITH_TIMEOUT(g_enumerations.load(), 1, 5000);
    // A slow machine only makes the wait longer; the check never comes early.
    QVERIFY2(clock.elapsed() - lastChange >= Widget::DeviceCheckDelayMs - 2,
        qPrintable(QString::number(clock.elapsed() - lastChange)));
    // No second check follows: that nothing happens for a while is the point, so this waits a
    // fixed time.
    QTest::qWait(300);
    QCOMPARE(g_enumerations.load(), 1);
}

QTEST_MAIN(tst_HostWindow)
#include "tst_hostwindow.moc"
