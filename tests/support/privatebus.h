// SPDX-License-Identifier: GPL-3.0-or-later
// A session bus of the test's own (dbus-daemon), so programs started by a test meet each other
// there and never the desktop's running q5config.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    // False when dbus-daemon is missing or did not start; errorString() says why.
    bool isValid() const { return !m_address.isEmpty(); }
    QString errorString() const { return m_error; }
    QString address() const { return m_address; }
    // env with DBUS_SESSION_BUS_ADDRESS set to this bus.
    QProcessEnvironment environment(QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const;
    // Points this process's session bus here; call before anything connects to it.
    void useInThisProcess() const;

private:
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};
