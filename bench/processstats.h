// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Figures of a running process read from /proc, for the benchmarks that run the real program.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QThread>

#include <unistd.h>

namespace processstats {

// utime + stime of a process in clock ticks, or -1.
inline long long cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // fields after the command name, which is in parentheses and may hold blanks
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> f = line.mid(close + 2).split(' ');
    if (f.size() < 13)
        return -1;
    return f[11].toLongLong() + f[12].toLongLong(); // fields 14 and 15 of the whole line
}

// Percent of one core used by the process over the given seconds, or -1.
inline double cpuPercent(qint64 pid, int seconds)
{
    const long long before = cpuTicks(pid);
    QThread::sleep(seconds);
    const long long after = cpuTicks(pid);
    if (before < 0 || after < 0)
        return -1;
    return 100.0 * double(after - before) / double(sysconf(_SC_CLK_TCK)) / seconds;
}

// Resident memory of the process in KiB (VmRSS), or -1.
inline long long residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

inline void setDefaultEnv(const char *name, const char *value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace processstats
