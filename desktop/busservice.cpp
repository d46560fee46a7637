// SPDX-License-Identifier: GPL-3.0-or-later
#include "busservice.h"

#include "focusreports.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDebug>
#include <QDir>

// Publishes the object on the session bus, claims the name and passes incoming calls on to the
// BusActions set by the owner. claim() comes first and setActions() later; an action called in
// between is answered with an error. The action slots do not answer by returning: each takes a
// deferred reply, hands it to the actions and lets them send the result when the work is done.
BusService::BusService(QObject *parent)
    : QObject(parent)
{
}

BusService::~BusService()
{
    // After a failed claim() everything has been withdrawn already.
    if (!m_registered)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(bus::objectPath());
    if (m_owned)
        bus.unregisterService(bus::serviceName());
}

BusService::Claim BusService::claim(Role role)
{
    if (!OwnerMark::sessionBusMayAnswer())
        return Claim::NoBus;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return Claim::NoBus;
    // The object goes up before the name is requested, so whoever finds the name finds the object
    // too.
    if (!bus.registerObject(bus::objectPath(), this, QDBusConnection::ExportScriptableContents)) {
        qWarning().noquote() << "bus: the object" << bus::objectPath() << "cannot be published";
        return Claim::NoBus;
    }
    m_registered = true;
    m_mark.hold();
    QDBusConnectionInterface *names = bus.interface();
    // Emitted when this connection acquires a name. A queued follower learns here that its turn
    // has come, long after claim() returned.
    connect(names, &QDBusConnectionInterface::serviceRegistered, this, [this](const QString &name) {
        if (name == bus::serviceName())
            m_owned = true;
    });
    // Replacing works only on an owner that allowed it. A window therefore takes the name from a
    // follower, which drops back into the queue, while a second window is turned away and gets
    // TakenByOther.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = role == Role::Window
        ? names->registerService(bus::serviceName(), QDBusConnectionInterface::ReplaceExistingService,
            QDBusConnectionInterface::DontAllowReplacement)
        : names->registerService(bus::serviceName(), QDBusConnectionInterface::QueueService,
            QDBusConnectionInterface::AllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_owned = true;
        return Claim::Owned;
    }
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceQueued)
        return Claim::Queued;
    // Undoes the steps above, and clearing the flag leaves the destructor nothing to do.
    bus.unregisterObject(bus::objectPath());
    m_registered = false;
    m_mark.release();
    if (!reply.isValid()) {
        qWarning().noquote() << "bus: the name" << bus::serviceName()
                             << "cannot be asked for:" << reply.error().message();
        return Claim::NoBus;
    }
    return Claim::TakenByOther;
}

BusActions::Reply BusService::deferredReply()
{
    // Called directly from C++ there is no message to answer, so the reply does nothing.
    if (!calledFromDBus())
        return [](const BusAnswer &) {};
    setDelayedReply(true);
    // Connection and message are available only while the slot runs, so both are copied. The order
    // of the values is what BusClient::call() reads back.
    return [connection = connection(), request = message()](const BusAnswer &answer) {
        connection.send(request.createReply(QVariantList { answer.code, answer.output, answer.errors }));
    };
}

// When this returns null the caller has been answered already, so a slot must not reply again.
BusActions *BusService::actions(const BusActions::Reply &reply) const
{
    if (!m_actions)
        reply({ 1, QString(), QStringLiteral("q5config: the running program is not ready yet\n") });
    return m_actions;
}

// The return value and the unnamed references only shape the D-Bus signature, one integer and two
// strings; over the bus their values are dropped in favour of the deferred reply. The other action
// slots work the same way.
int BusService::Status(bool json, QString &, QString &)
{
    const BusActions::Reply reply = deferredReply();
    if (BusActions *a = actions(reply))
        a->status(json, reply);
    return 0;
}

int BusService::SetProfile(int profile, QString &, QString &)
{
    const BusActions::Reply reply = deferredReply();
    if (BusActions *a = actions(reply))
        a->setProfile(profile, reply);
    return 0;
}

namespace {
// The caller's working directory is not ours, so a relative name would mean another file.
bool isAbsoluteFile(const QString &file, const BusActions::Reply &reply)
{
    if (QDir::isAbsolutePath(file))
        return true;
    reply({ 2, QString(), QStringLiteral("q5config: %1: give the file with its full path\n").arg(file) });
    return false;
}
} // namespace

int BusService::ExportProfile(int profile, const QString &file, QString &, QString &)
{
    const BusActions::Reply reply = deferredReply();
    // A relative path is answered with code 2 and skips actions(), so the call never gets two
    // replies.
    if (BusActions *a = isAbsoluteFile(file, reply) ? actions(reply) : nullptr)
        a->exportProfile(profile, file, reply);
    return 0;
}

int BusService::ImportProfile(int profile, const QString &file, QString &, QString &)
{
    const BusActions::Reply reply = deferredReply();
    if (BusActions *a = isAbsoluteFile(file, reply) ? actions(reply) : nullptr)
        a->importProfile(profile, file, reply);
    return 0;
}

int BusService::ApplyEffect(const QString &effect, QString &, QString &)
{
    const BusActions::Reply reply = deferredReply();
    if (BusActions *a = actions(reply))
        a->applyEffect(effect, reply);
    return 0;
}

void BusService::ReportFocus(const QString &appId)
{
    FocusReports::instance().report(appId);
}

bool BusService::Activate()
{
    // Answered at once, without a deferred reply; false as well while no actions are set.
    return m_actions && m_actions->activate();
}
