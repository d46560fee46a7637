// SPDX-License-Identifier: GPL-3.0-or-later
#include "pathdevicechanges.h"

#include "devicechangesource.h"

#include <QFileInfo>
#include <QList>
#include <QTimer>

namespace {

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
    QList<bool> presence() const
    {
        QList<bool> present;
        for (const QString &path : m_paths)
            present.append(QFileInfo::exists(path));
        return present;
    }

    void look()
    {
        const QList<bool> now = presence();
        if (now == m_present)
            return;
        m_present = now;
        Q_EMIT deviceChanged();
    }

    QStringList m_paths;
    QList<bool> m_present;
    QTimer m_timer;
};

} // namespace

DeviceChangeSource *createPathDeviceChangeSource(const QStringList &paths, QObject *parent, int intervalMs)
{
    return new PathDeviceChangeSource(paths, parent, intervalMs);
}
