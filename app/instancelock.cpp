// SPDX-License-Identifier: GPL-3.0-or-later
#include "instancelock.h"

#include <QDir>
#include <QFileInfo>

InstanceLock::InstanceLock(const QString &modulesDir)
    : m_path(QDir(modulesDir).absoluteFilePath(QStringLiteral("q5config.lock")))
    , m_lock(m_path)
{
    // The program runs for hours: only a lock whose process is gone is stale, never an old one.
    m_lock.setStaleLockTime(0);
}

bool InstanceLock::acquire()
{
    if (m_lock.tryLock(0))
        return true;
    if (m_lock.error() != QLockFile::LockFailedError)
        return true;
    qint64 pid = 0;
    QString host;
    QString application;
    m_lock.getLockInfo(&pid, &host, &application);
    m_message = QStringLiteral("q5config: already running (process %1) on the settings in %2\n")
                    .arg(pid)
                    .arg(QDir::toNativeSeparators(QFileInfo(m_path).absolutePath()));
    return false;
}
