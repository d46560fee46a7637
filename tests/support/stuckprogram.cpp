// SPDX-License-Identifier: GPL-3.0-or-later
#include "stuckprogram.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// Output and errors of a tool together; a tool that does not end in time is stopped and what it
// printed so far is kept.
QByteArray toolOutput(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
    int timeoutMs = 10000)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return "(" + program.toLocal8Bit() + " is not installed)\n";
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    bool finished = tool.waitForFinished(timeoutMs);
    if (!finished) {
        tool.kill();
        tool.waitForFinished(1000);
    }
    QByteArray out = tool.readAll();
    if (!finished)
        out += "(" + program.toLocal8Bit() + " stopped after " + QByteArray::number(timeoutMs / 1000)
            + " s)\n";
    return out;
}

// The fields of /proc/PID[/task/TID]/stat after the command name, which may hold spaces.
QList<QByteArray> statFields(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = file.readAll();
    const int nameEnd = stat.lastIndexOf(')');
    return nameEnd < 0 ? QList<QByteArray>() : stat.mid(nameEnd + 2).trimmed().split(' ');
}

// "state S, 12.3 s of CPU, threads R 1 S 11": a program that is only slow keeps running threads
// and gains CPU time between two reports; a blocked one sleeps.
QByteArray processState(qint64 pid)
{
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    const QList<QByteArray> fields = statFields(proc + QStringLiteral("/stat"));
    if (fields.size() < 13)
        return "process: gone\n";
    const double ticks = double(sysconf(_SC_CLK_TCK));
    const double cpu = (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks;
    QMap<QByteArray, int> threadStates;
    for (const QString &task :
        QDir(proc + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QList<QByteArray> taskFields
            = statFields(proc + QStringLiteral("/task/") + task + QStringLiteral("/stat"));
        if (!taskFields.isEmpty())
            ++threadStates[taskFields.first()];
    }
    QByteArray out
        = "process: state " + fields.first() + ", " + QByteArray::number(cpu, 'f', 1) + " s of CPU, threads";
    for (auto it = threadStates.cbegin(); it != threadStates.cend(); ++it)
        out += ' ' + it.key() + ' ' + QByteArray::number(it.value());
    return out + '\n';
}

// Each window that carries the program's pid, with its map state: a window that exists but is not
// viewable is a different fault from none at all.
QByteArray programWindows(qint64 pid, const QProcessEnvironment &env)
{
    QByteArray out = "its windows:";
    const QByteArray ids = toolOutput(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid) }, env);
    bool any = false;
    for (const QByteArray &id : ids.trimmed().split('\n')) {
        bool isNumber = false;
        id.toULong(&isNumber);
        if (!isNumber)
            continue;
        any = true;
        const QByteArray info
            = toolOutput(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::fromLatin1(id) }, env);
        const int at = info.indexOf("Map State:");
        out += ' ' + id + ' '
            + (at < 0 ? QByteArray("?") : info.mid(at + 11, info.indexOf('\n', at) - at - 11));
    }
    return out + (any ? "\n" : " none\n");
}

QByteArray threadStacks(qint64 pid)
{
    // A sanitizer build's symbols take a while to load on a loaded machine.
    return toolOutput(QStringLiteral("gdb"),
        { QStringLiteral("-nx"), QStringLiteral("-batch"), QStringLiteral("-iex"),
            QStringLiteral("set debuginfod enabled off"), QStringLiteral("-p"), QString::number(pid),
            QStringLiteral("-ex"), QStringLiteral("thread apply all bt 30") },
        QProcessEnvironment::systemEnvironment(), 60000);
}

} // namespace

QByteArray stuckProgramReport(qint64 pid, const QProcessEnvironment &xEnvironment)
{
    return processState(pid) + programWindows(pid, xEnvironment) + "windows of the session:\n"
        + toolOutput(
            QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-tree") }, xEnvironment)
        + "threads:\n" + threadStacks(pid);
}
