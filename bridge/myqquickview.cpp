// SPDX-License-Identifier: GPL-3.0-or-later
#include "myqquickview.h"

#include "dataurlinterceptor.h"
#include "frameincubator.h"
#include "hardwaredefinition.h"
#include "hid_thread.h"
#include "previewtypes.h"
#include "profilefiles.h"
#include "profilestore.h"
#include "settingsfilecheck.h"
#include "soundbank.h"
#include "standarddialogs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTimer>

namespace {
// The sounds come up at the latest this long after the first frame.
constexpr int SoundsLatestMs = 250;
} // namespace

myQQuickView::myQQuickView(QWidget *parent, const DataPaths &paths)
    : QQuickWidget(parent)
    , m_paths(paths)
    , m_dataUrls(std::make_unique<DataUrlInterceptor>(paths.shippedRoot()))
    , m_sounds(new SoundBank(paths, this))
    , m_dialogs(std::make_unique<StandardDialogs>())
    , m_unsent(m_paths.user(QStringLiteral("setting/unsent.bin")))
{
    engine()->addUrlInterceptor(m_dataUrls.get());
    // Pages made in the background wait for the first frame and then share the time with it. The
    // sounds come up behind the frame after it, before the start animation's first visible pixels
    // are due: with animations off that frame is the whole first screen, which they would hold back.
    auto *incubator = new FrameIncubator(this);
    engine()->setIncubationController(incubator);
    // firstFrameDrawn goes out before firstFrameShown, so whatever its directly connected
    // listeners set up is ready for those of the second signal.
    connect(incubator, &FrameIncubator::firstFrameShown, this, [this] {
        Q_EMIT firstFrameDrawn();
        Q_EMIT firstFrameShown();
    });
    connect(incubator, &FrameIncubator::firstFrameShown, this, [this] {
        // Queued, so bringUp runs from the event loop and not inside the rendering; single shot,
        // so later frames do not call it. The timer below calls it too, so bringUp can be reached
        // twice.
        connect(quickWindow(), &QQuickWindow::afterRendering, m_sounds, &SoundBank::bringUp,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        // Also when nothing is drawn again soon.
        QTimer::singleShot(SoundsLatestMs, m_sounds, &SoundBank::bringUp);
    });
    registerPreviewTypes();
    // When the definition cannot be read, the layout type and the macro limit stay 0.
    if (SettingsFileCheck::isReadable(m_paths.hardwareDefinition())) {
        QSettings hw(m_paths.hardwareDefinition(), QSettings::IniFormat);
        m_kbLayoutType = quint8(hw.value(QStringLiteral("common/kbLayoutType"), 0).toUInt());
        const uint macros = hw.value(QStringLiteral("common/maxMacro")).toUInt();
        // Larger values are held at 255 because a plain cast would wrap: 300 would become 44.
        m_maxMacro = macros <= 254 ? quint8(macros) : 255;
    }
    m_maxProfile = HardwareDefinition::maxProfile(m_paths.hardwareDefinition());
    // Has to come before the QSettings below, which would otherwise open the file that is to be
    // set aside.
    SettingsFileCheck::setAsideIfUnfit(m_paths.apConfig());
    m_apConfig = new QSettings(m_paths.apConfig(), QSettings::IniFormat, this);
    m_profileSettings = ProfileFiles::open(m_paths, m_maxProfile, this);
    // While a transfer runs the state says so; checked often enough to follow one picture plane.
    m_busyWatch.setInterval(20);
    connect(&m_busyWatch, &QTimer::timeout, this, &myQQuickView::refreshDeviceState);
}

myQQuickView::~myQQuickView()
{
    // The engine belongs to the base class and is still alive while this class's members are
    // destroyed, so it must drop its pointer before m_dataUrls frees the interceptor.
    engine()->removeUrlInterceptor(m_dataUrls.get());
}

void myQQuickView::setDeviceLink(Hid_Thread *hid)
{
    // The previous link's signals are cut first, so after a switch only the new one reports here;
    // passing null just detaches.
    if (m_hid)
        disconnect(m_hid, nullptr, this, nullptr);
    m_hid = hid;
    if (m_hid) {
        // Queued, so the handler runs from the view's event loop, whichever thread emits; it
        // writes settings and calls into the documents.
        connect(m_hid, &Hid_Thread::notificationReceived, this, &myQQuickView::onNotification,
            Qt::QueuedConnection);
        connect(m_hid, &Hid_Thread::commandFinished, this, &myQQuickView::onCommandFinished);
        connect(m_hid, &Hid_Thread::readAnswered, this, &myQQuickView::onReadAnswered);
    }
}

void myQQuickView::setDialogs(UserDialogs *dialogs)
{
    m_dialogs.reset(dialogs);
}

QUrl myQQuickView::mediaSource(int index) const
{
    return m_sounds->source(index);
}

bool myQQuickView::isAudioEnabled() const
{
    return m_sounds->isEnabled();
}

QSettings *myQQuickView::currentProfileSettings() const
{
    // The index is checked against the list because fewer settings files than profiles may be
    // open; callers must handle null.
    return m_currentProfile < m_profileSettings.size() ? m_profileSettings.at(m_currentProfile) : nullptr;
}

void myQQuickView::onNotification(const QVariantList &ledType)
{
    // Counted even when the current profile has no settings file, and the documents are told to
    // read again in either case.
    ++m_lightingEdits;
    if (QSettings *profile = currentProfileSettings())
        ProfileStore(*profile).setLedType(ledType);
    zzzMorvane();
}

void myQQuickView::invokeRoot(const char *function)
{
    // Queued, so the caller returns before the document function runs. Without a root object the
    // call is dropped, not kept for later.
    if (QQuickItem *root = rootObject())
        QMetaObject::invokeMethod(root, function, Qt::QueuedConnection);
}

void myQQuickView::initUI()
{
    m_uiShown = true;
    invokeRoot("initUI");
}

void myQQuickView::zzzMorvane()
{
    invokeRoot("zzzMorvane");
}

void myQQuickView::runUI()
{
    invokeRoot("run");
}

uchar myQQuickView::getMaxProfile()
{
    return m_maxProfile;
}

void myQQuickView::postKeyboardEvent(bool pressed, quint8 usbCode, bool now)
{
    if (QQuickItem *root = rootObject()) {
        // A direct call finishes before this returns, a queued one waits for the event loop.
        // Arguments travel as QVariant because that is the type untyped QML function parameters
        // have.
        QMetaObject::invokeMethod(root, "detectKeyboard", now ? Qt::DirectConnection : Qt::QueuedConnection,
            Q_ARG(QVariant, pressed), Q_ARG(QVariant, int(usbCode)));
    }
}

void myQQuickView::postMouseEvent(bool pressed, quint8 code, int x, int y)
{
    if (QQuickItem *root = rootObject()) {
        QMetaObject::invokeMethod(root, "detectMouse", Qt::QueuedConnection, Q_ARG(QVariant, pressed),
            Q_ARG(QVariant, uint(code)), Q_ARG(QVariant, uint(x)), Q_ARG(QVariant, uint(y)));
    }
}

void myQQuickView::changeEvent(QEvent *event)
{
    QQuickWidget::changeEvent(event);
    // EnabledChange arrives for disabling too, hence the isEnabled test. Focus is taken only in
    // the active window and only when the view lacks it.
    if (event->type() == QEvent::EnabledChange && isEnabled() && isActiveWindow() && !hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void myQQuickView::keyPressEvent(QKeyEvent *event)
{
    // Set before the base class passes the key on, so the documents handle it with the property
    // already up to date.
    setKeyboardInUse(true);
    QQuickWidget::keyPressEvent(event);
}

bool myQQuickView::focusNextPrevChild(bool next)
{
    setKeyboardInUse(true);
    return QQuickWidget::focusNextPrevChild(next);
}

void myQQuickView::mousePressEvent(QMouseEvent *event)
{
    // Also ahead of the base call, so whatever the press triggers in the scene already sees the
    // keyboard as not in use.
    setKeyboardInUse(false);
    QQuickWidget::mousePressEvent(event);
}

void myQQuickView::setKeyboardInUse(bool inUse)
{
    // The root document has to declare this property: setProperty with an undeclared name merely
    // adds a dynamic one, which no binding follows.
    if (QQuickItem *root = rootObject())
        root->setProperty("keyboardInUse", inUse);
}
