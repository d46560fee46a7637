// SPDX-License-Identifier: GPL-3.0-or-later
#include "traypresence.h"

#include "desktopnotifier.h"
#include "myqquickview.h"

#include <QAction>
#include <QActionGroup>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDebug>
#include <QMenu>
#include <QPainter>
#include <QQmlContext>
#include <QQuickItem>
#include <QSettings>
#include <QSystemTrayIcon>

namespace {
// Keeps a menu and, once a tray host is there, an icon in step with the window. The menu is built
// first and exists without an icon; the first host brings the icon into being, and later hosts
// only have it shown again. Menu entries act through the window's root item, the follower, the
// notifier or the settings, and the switches read their check marks back each time the menu opens.
// Profiles count from 0 in the view and the menu but from 1 in showProfile; label(0) gives "P01".
QString label(int k)
{
    return QStringLiteral("P%1").arg(k + 1, 2, 10, QLatin1Char('0'));
}

// The keyboard with the profile's number on it, drawn: no theme needs to ship an icon.
QIcon profileIcon(int profile)
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 255, 255), 4));
    p.setBrush(QColor(16, 24, 32));
    p.drawRoundedRect(QRectF(4, 12, 56, 40), 8, 8);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(28);
    p.setFont(font);
    // A profile of 0, which is what an index of -1 becomes, is drawn as a question mark.
    p.drawText(
        QRectF(4, 12, 56, 40), Qt::AlignCenter, profile > 0 ? QString::number(profile) : QStringLiteral("?"));
    return QIcon(pixmap);
}
// Stored with the program's own options, outside their fixed list.
const QString keepInTrayKey = QStringLiteral("desktop/keepInTray");
} // namespace

TrayPresence::TrayPresence(
    myQQuickView &view, std::function<void()> raise, DesktopNotifier &notifier, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_raise(std::move(raise))
    , m_notifier(notifier)
    , m_menu(std::make_unique<QMenu>())
{
    // Has to come before appear(), which may run within this constructor: the icon takes the menu,
    // and showProfile walks its actions.
    buildMenu();
    // Only a StatusNotifierItem host is asked for, now or when one starts later (a panel that comes
    // up after the program): without one nothing is made, and nothing is asked of the display.
    const QString host = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The watch is set up before the host is looked for, so one that starts in between is not
    // missed.
    auto *watcher = new QDBusServiceWatcher(host, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayPresence::appear);
    if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(host))
        appear();
}

void TrayPresence::appear()
{
    if (m_icon) {
        // A new host learns of the item only when it registers again.
        m_icon->hide();
        m_icon->show();
        return;
    }
    m_icon = new QSystemTrayIcon(this);
    m_icon->setContextMenu(m_menu.get());
    // Only a plain click raises the window; the other reasons, such as a double click or the
    // context menu, are left alone.
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger && m_raise)
            m_raise();
    });
    // Needs m_icon set already, and comes before show() so that the item never appears without a
    // picture.
    showProfile(m_view.currentProfile() + 1);
    m_icon->show();
    qInfo().noquote() << "tray: shown";
}

TrayPresence::~TrayPresence()
{
    // Before the menu it shows.
    delete m_icon;
}

// Looked up at each use rather than kept; null when nothing is published under that name, so
// callers must test it.
QObject *TrayPresence::follower() const
{
    return m_view.rootContext()->contextProperty(QStringLiteral("ui_Follow")).value<QObject *>();
}

// A negative argument stands for none, so index 0 is still passed on. The value travels as a
// QVariant because that is how functions written in QML take theirs. Without a root item the call
// does nothing.
void TrayPresence::invokeRoot(const char *function, int argument)
{
    if (QQuickItem *root = m_view.rootObject()) {
        if (argument >= 0)
            QMetaObject::invokeMethod(root, function, Q_ARG(QVariant, argument));
        else
            QMetaObject::invokeMethod(root, function);
    }
}

void TrayPresence::buildMenu()
{
    m_profiles = new QActionGroup(this);
    // The entries are made once, so the view must have its profile settings before this object is
    // created.
    const int count = m_view.profileSettings().size();
    for (int k = 0; k < count; ++k) {
        QAction *a = m_menu->addAction(label(k));
        a->setCheckable(true);
        a->setData(k);
        m_profiles->addAction(a);
        // As a click on the profile's button in the window.
        connect(a, &QAction::triggered, this, [this, k] { invokeRoot("clickProfile", k); });
    }
    m_menu->addSeparator();
    m_follow = m_menu->addAction(QStringLiteral("FOLLOW THE FOCUSED APPLICATION"));
    m_follow->setCheckable(true);
    // The follower can change or be switched elsewhere, so its state is fetched just before the
    // menu shows. Without a follower the entry is disabled and unchecked.
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] {
        QObject *f = follower();
        m_follow->setEnabled(f && f->property("available").toBool());
        m_follow->setChecked(f && f->property("enabled").toBool());
    });
    connect(m_follow, &QAction::triggered, this, [this](bool on) {
        if (QObject *f = follower())
            f->setProperty("enabled", on);
    });
    QAction *notifications = m_menu->addAction(QStringLiteral("NOTIFICATIONS"));
    notifications->setCheckable(true);
    connect(m_menu.get(), &QMenu::aboutToShow, notifications,
        [this, notifications] { notifications->setChecked(m_notifier.isEnabled()); });
    connect(notifications, &QAction::triggered, this, [this](bool on) { m_notifier.setEnabled(on); });
    QAction *keep = m_menu->addAction(QStringLiteral("KEEP RUNNING IN THE TRAY WHEN CLOSED"));
    keep->setCheckable(true);
    connect(m_menu.get(), &QMenu::aboutToShow, keep,
        [this, keep] { keep->setChecked(m_view.apConfig()->value(keepInTrayKey, false).toBool()); });
    connect(keep, &QAction::triggered, this, [this](bool on) {
        m_view.apConfig()->setValue(keepInTrayKey, on);
        // Written out at once, so the choice does not depend on how the program ends.
        m_view.apConfig()->sync();
    });
    connect(m_menu->addAction(QStringLiteral("OPEN THE WINDOW")), &QAction::triggered, this, [this] {
        if (m_raise)
            m_raise();
    });
    // The window's own close: unapplied changes are asked about first.
    connect(m_menu->addAction(QStringLiteral("QUIT")), &QAction::triggered, this, [this] {
        // Set before the close is requested, because keepsRunningWhenClosed must already answer
        // false by then. The window is raised so that its question can be seen.
        m_quitting = true;
        if (m_raise)
            m_raise();
        invokeRoot("requestClose");
    });
}

bool TrayPresence::keepsRunningWhenClosed() const
{
    // The icon must be visible, or a closed window would leave no way back. The setting is read at
    // each call, so a change in the menu counts for the very next close.
    return !m_quitting && m_icon && m_icon->isVisible()
        && m_view.apConfig()->value(keepInTrayKey, false).toBool();
}

void TrayPresence::showProfile(int profile)
{
    const QList<QAction *> actions = m_profiles->actions();
    // Profile 4 checks the action holding 3. Setting a check mark emits toggled but not triggered,
    // so this does not click the profile again in the window.
    for (QAction *a : actions)
        a->setChecked(a->data().toInt() == profile - 1);
    // The check marks above are kept even without an icon, so they are right when a host turns up
    // later.
    if (!m_icon)
        return;
    m_icon->setIcon(profileIcon(profile));
    m_icon->setToolTip(
        QStringLiteral("Q5 keyboard: %1").arg(profile > 0 ? label(profile - 1) : QStringLiteral("-")));
}
