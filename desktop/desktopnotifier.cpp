// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopnotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSettings>

namespace {
// Notifications stay off until this key is set to true.
const QString enabledKey = QStringLiteral("desktop/notifications");
}

DesktopNotifier::DesktopNotifier(std::function<QSettings *()> settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, &DesktopNotifier::send);
}

bool DesktopNotifier::isEnabled() const
{
    const QSettings *settings = m_settings();
    return settings && settings->value(enabledKey, false).toBool();
}

void DesktopNotifier::setEnabled(bool enabled)
{
    // The provider may return null; the choice is then not stored, and isEnabled() reports false.
    if (QSettings *settings = m_settings()) {
        settings->setValue(enabledKey, enabled);
        // Written out at once rather than at some later moment.
        settings->sync();
    }
}

void DesktopNotifier::notify(const QString &summary, const QString &body)
{
    if (!isEnabled())
        return;
    // Stored before the timer is looked at, so a message arriving during the wait replaces the one
    // waiting and only the newest is shown.
    m_summary = summary;
    m_body = body;
    m_pending = true;
    if (m_wait.isActive())
        return;
    // Before the first message the clock is not valid, so the full gap is assumed and the message
    // goes out immediately. Later, if 300 ms have passed and the gap is longer, the timer runs for
    // minimumGapMs - 300.
    const qint64 since = m_sinceLast.isValid() ? m_sinceLast.elapsed() : minimumGapMs;
    if (since >= minimumGapMs)
        send();
    else
        m_wait.start(int(minimumGapMs - since));
}

void DesktopNotifier::send()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_sinceLast.start();
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("Notify"));
    // Low urgency and transient: nothing stays in the history, nothing asks for attention.
    const QVariantMap hints { { QStringLiteral("urgency"), QVariant::fromValue(uchar(0)) },
        { QStringLiteral("transient"), true },
        { QStringLiteral("desktop-entry"), QStringLiteral("q5config") } };
    // Passing the last id makes the new message replace the one still on screen instead of
    // stacking up. The -1 leaves the display time to the notification server.
    m.setArguments({ QStringLiteral("q5config"), m_shownId, QStringLiteral("q5config"), m_summary, m_body,
        QStringList(), hints, -1 });
    // Asynchronous, so a slow or absent notification server does not hold up the caller.
    QDBusPendingCall call = QDBusConnection::sessionBus().asyncCall(m);
    auto *watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<quint32> reply = *w;
        // On an error the earlier id is kept.
        if (reply.isValid())
            m_shownId = reply.value();
        w->deleteLater();
    });
}
