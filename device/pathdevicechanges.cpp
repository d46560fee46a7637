// SPDX-License-Identifier: GPL-3.0-or-later
#include "pathdevicechanges.h"

#include "devicechangesource.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// 0 for a missing node; otherwise its inode number, which changes when a device is replugged, so a
// quick unplug and replug between two looks is still seen.
quint64 identity(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) + 1 : 0;
#else
    return QFileInfo::exists(path) ? 1 : 0;
#endif
}

class PathDeviceChangeSource : public DeviceChangeSource {
public:
    PathDeviceChangeSource(const QStringList &paths, QObject *parent, int intervalMs)
        : DeviceChangeSource(parent)
        , m_paths(paths)
        , m_present(presence())
    {
        connect(&m_timer, &QTimer::timeout, this, &PathDeviceChangeSource::look);
        m_timer.start(intervalMs);
    }

private:
    QList<quint64> presence() const
    {
        QList<quint64> present;
        for (const QString &path : m_paths)
            present.append(identity(path));
        return present;
    }

    void look()
    {
        const QList<quint64> now = presence();
        if (now == m_present)
            return;
        m_present = now;
        Q_EMIT deviceChanged();
    }

    QStringList m_paths;
    QList<quint64> m_present;
    QTimer m_timer;
};

} // namespace

DeviceChangeSource *createPathDeviceChangeSource(const QStringList &paths, QObject *parent, int intervalMs)
{
    return new PathDeviceChangeSource(paths, parent, intervalMs);
}
