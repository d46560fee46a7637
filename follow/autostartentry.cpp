// SPDX-License-Identifier: GPL-3.0-or-later
#include "autostartentry.h"

#include "filereplacer.h"
#include "followlog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Makes the login entry from a template in the program's resources, replacing the Exec and TryExec
// lines with ones naming the given executable. The file in the user's autostart folder is the only
// state: install() writes it, and isInstalled() and remove() look at the same path().
const QString templatePath = QStringLiteral(":/packaging/q5config-follow.desktop");
const QString execKey = QStringLiteral("Exec=");
const QString tryExecKey = QStringLiteral("TryExec=");
} // namespace

QString AutostartEntry::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/q5config-follow.desktop");
}

bool AutostartEntry::isInstalled()
{
    return QFileInfo(path()).isFile();
}

QString AutostartEntry::execLine(const QString &executable)
{
    // Inside double quotes the format reserves ", `, $ and \, each escaped with a backslash.
    QString quoted;
    // A path /opt/a$b comes out as /opt/a\$b between the quotes.
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // The closing quote stands before the option, so a path with spaces stays one argument and
    // --follow-apps is another.
    return execKey + QLatin1Char('"') + quoted + QStringLiteral("\" --follow-apps");
}

QString AutostartEntry::tryExecLine(const QString &executable)
{
    // A plain string value: only the format's escapes, no quoting.
    QString escaped;
    for (const QChar c : executable) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return tryExecKey + escaped;
}

bool AutostartEntry::install(const QString &executable)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
    // "TryExec=" does not begin with "Exec=", so the order of the two tests does not matter. Other
    // lines pass unchanged, and a final newline survives because split() keeps the empty last
    // piece.
    for (QString &line : lines) {
        if (line.startsWith(execKey))
            line = execLine(executable);
        else if (line.startsWith(tryExecKey))
            line = tryExecLine(executable);
    }
    const QString target = path();
    // The autostart folder may not exist yet; mkpath() also succeeds when it does.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    const FileReplacer::Result written
        = FileReplacer::replace(target, lines.join(QLatin1Char('\n')).toUtf8());
    if (!written) {
        qCWarning(followLog).noquote() << "cannot write the autostart entry:" << written.error;
        return false;
    }
    return true;
}

bool AutostartEntry::remove()
{
    // An entry that is already absent counts as removed.
    return !isInstalled() || QFile::remove(path());
}
