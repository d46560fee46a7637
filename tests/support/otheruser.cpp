// SPDX-License-Identifier: GPL-3.0-or-later
#include "otheruser.h"

#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace OtherUser {

namespace {
// Builds command lines that start a program under this user and group id, and hands files over to
// them.
const QString Id = QStringLiteral("65534");

QString setpriv()
{
    return QStandardPaths::findExecutable(QStringLiteral("setpriv"));
}
} // namespace

QString unavailableReason()
{
    if (::geteuid() != 0)
        return QStringLiteral("running the program as another user needs root");
    if (setpriv().isEmpty())
        return QStringLiteral("setpriv (util-linux) is not installed");
    return QString();
}

// Supplementary groups are dropped as well, or root's would still open files. The "--" keeps
// setpriv from reading the program's options as its own.
QStringList commandLine(const QString &program, const QStringList &arguments)
{
    return QStringList { setpriv(), QStringLiteral("--reuid=") + Id, QStringLiteral("--regid=") + Id,
        QStringLiteral("--clear-groups"), QStringLiteral("--"), program }
    + arguments;
}

// Works through the whole tree and is false when chown fails.
bool takeOver(const QString &path)
{
    return QProcess::execute(
               QStringLiteral("chown"), { QStringLiteral("-R"), Id + QLatin1Char(':') + Id, path })
        == 0;
}

} // namespace OtherUser
