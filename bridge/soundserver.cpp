// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundserver.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

bool isSocket(const QString &path)
{
    struct stat info { };
    // stat() follows symbolic links, so a link to a socket counts; a missing path or a plain file
    // does not.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// A file that cannot be opened gives the same empty string as a key that is not set. When a key is
// repeated, its last line wins, even if that one is empty.
QString configValue(const QString &path, const QByteArray &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString value;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(4096).trimmed();
        const int equals = line.indexOf('=');
        if (equals < 0 || line.startsWith(';') || line.startsWith('#'))
            continue;
        // Split at the first '=', so "default-server = a=b" gives the value "a=b".
        if (line.left(equals).trimmed() == key)
            value = QString::fromUtf8(line.mid(equals + 1).trimmed());
    }
    return value;
}

} // namespace

SoundServer::SoundServer(Environment environment)
    : m_environment(std::move(environment))
{
}

SoundServer::Environment SoundServer::systemEnvironment()
{
    return [](const char *name) { return qEnvironmentVariable(name); };
}

bool SoundServer::mayAnswer() const
{
    // A named server is enough: whether it can be reached is not tested here.
    if (!m_environment("PULSE_SERVER").isEmpty() || !clientConfig("default-server").isEmpty())
        return true;
    for (const QString &socket : sockets()) {
        if (isSocket(socket))
            return true;
    }
    // With autospawn unset the value is empty, which differs from "no", so an installed daemon
    // counts.
    return daemonInstalled() && clientConfig("autospawn") != QLatin1String("no");
}

QString SoundServer::clientConfig(const QByteArray &key) const
{
    QStringList files { m_environment("PULSE_CLIENTCONFIG") };
    if (files.first().isEmpty()) {
        const QString home = m_environment("XDG_CONFIG_HOME");
        // System file first, user's second: the loop below lets the later file override the
        // earlier. PULSE_CLIENTCONFIG replaces both.
        files = { QStringLiteral("/etc/pulse/client.conf"),
            (home.isEmpty() ? m_environment("HOME") + QStringLiteral("/.config") : home)
                + QStringLiteral("/pulse/client.conf") };
    }
    QString value;
    for (const QString &file : files) {
        const QString set = configValue(file, key);
        if (!set.isEmpty())
            value = set;
    }
    return value;
}

QStringList SoundServer::sockets() const
{
    QStringList sockets;
    QString runtime = m_environment("PULSE_RUNTIME_PATH");
    // PULSE_RUNTIME_PATH is taken as it stands, while XDG_RUNTIME_DIR gets "/pulse" added:
    // /run/user/1000 leads to /run/user/1000/pulse/native.
    if (runtime.isEmpty() && !m_environment("XDG_RUNTIME_DIR").isEmpty())
        runtime = m_environment("XDG_RUNTIME_DIR") + QStringLiteral("/pulse");
    if (!runtime.isEmpty())
        sockets.append(runtime + QStringLiteral("/native"));
    sockets << QStringLiteral("/run/pulse/native") << QStringLiteral("/var/run/pulse/native");
    return sockets;
}

bool SoundServer::daemonInstalled() const
{
    // An empty PATH entry, if kept, would test "/pulseaudio" in the root folder.
    const QStringList dirs = m_environment("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &dir : dirs) {
        if (QFileInfo(dir + QStringLiteral("/pulseaudio")).isExecutable())
            return true;
    }
    return false;
}
