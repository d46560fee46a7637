// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Whether a sound server may answer a client that connects with no address of its own, found the
// way its client library looks (a server named in PULSE_SERVER or a client.conf, the user's or the
// system's socket, a daemon the library would start itself): a few file checks, no library loaded.
// Without one, loading Qt Multimedia and the sound client buys only a failed connection.
class SoundServer {
public:
    // Reads a variable of the environment.
    using Environment = std::function<QString(const char *name)>;

    explicit SoundServer(Environment environment = systemEnvironment());

    bool mayAnswer() const;

    static Environment systemEnvironment();

private:
    // The last value a client.conf the library reads gives key, empty when none sets it.
    QString clientConfig(const QByteArray &key) const;
    QStringList sockets() const;
    bool daemonInstalled() const;

    Environment m_environment;
};
