// SPDX-License-Identifier: GPL-3.0-or-later
#include "busclient.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>

namespace {
// Calls go out only after the bus has confirmed that somebody owns the name. Without an owner the
// caller gets an empty result at once instead of waiting for a timeout. The interface pointer is
// tested as well, since it is null without a connection.
bool hasOwner(QDBusConnection &bus)
{
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(bus::serviceName());
}

QDBusMessage request(const QString &method, const QVariantList &arguments)
{
    QDBusMessage m
        = QDBusMessage::createMethodCall(bus::serviceName(), bus::objectPath(), bus::interfaceName(), method);
    m.setArguments(arguments);
    return m;
}
} // namespace

std::optional<BusAnswer> BusClient::call(const QString &method, const QVariantList &arguments)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!hasOwner(bus))
        return std::nullopt;
    // Block, not BlockWithGui: nothing of ours runs while the owner works.
    const QDBusMessage reply = bus.call(request(method, arguments), QDBus::Block, bus::actionTimeoutMs);
    // The three values come in the order BusService sends them: exit code, stdout text, stderr
    // text. Any other shape is treated as a failed call below.
    if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 3) {
        const QVariantList a = reply.arguments();
        return BusAnswer { a.at(0).toInt(), a.at(1).toString(), a.at(2).toString() };
    }
    // The owner ended meanwhile: nobody holds the keyboard now.
    if (reply.errorName() == QDBusError::errorString(QDBusError::ServiceUnknown) && !hasOwner(bus))
        return std::nullopt;
    // It runs but did not answer: doing the work here as well would make two owners.
    return BusAnswer { 1, QString(),
        QStringLiteral("q5config: the running q5config (process %1) did not carry out the action: %2\n")
            .arg(ownerPid())
            .arg(reply.errorMessage()) };
}

bool BusClient::activate()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!hasOwner(bus))
        return false;
    // A much shorter wait than for actions. An error or a timeout makes the reply invalid, which
    // gives false just like an owner without a window.
    const QDBusReply<bool> raised = bus.call(request(QStringLiteral("Activate"), {}), QDBus::Block, 5000);
    return raised.isValid() && raised.value();
}

qint64 BusClient::ownerPid()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return 0;
    // The bus answers with an error when the name has no owner, and that becomes 0.
    const QDBusReply<uint> pid = bus.interface()->servicePid(bus::serviceName());
    return pid.isValid() ? qint64(pid.value()) : 0;
}
