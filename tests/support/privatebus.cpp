// SPDX-License-Identifier: GPL-3.0-or-later
#include "privatebus.h"

#include <QStandardPaths>

// Runs a dbus-daemon as a child for as long as the object lives and keeps the address it prints.
// That address is then handed to other programs through environment(), or to this process through
// useInThisProcess().
PrivateBus::PrivateBus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon is not installed (tools/deps.sh --test installs it)");
        return;
    }
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_daemon.start(daemon,
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
    // The address is its first line; a daemon that cannot start says why and ends.
    while (m_daemon.waitForReadyRead(30000)) {
        // A read may bring just part of the line, so the loop goes on until it is complete.
        if (m_daemon.canReadLine()) {
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
            return;
        }
    }
    m_error = QStringLiteral("dbus-daemon gave no address: %1").arg(m_daemon.errorString());
}

PrivateBus::~PrivateBus()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(10000))
            m_daemon.kill();
        // Also collects the process after kill().
        m_daemon.waitForFinished(10000);
    }
}

QProcessEnvironment PrivateBus::environment(QProcessEnvironment env) const
{
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    return env;
}

void PrivateBus::useInThisProcess() const
{
    // Affects connections opened later, so call it before the first use of the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
}
