// SPDX-License-Identifier: GPL-3.0-or-later
#include "autostartentry.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString templatePath = QStringLiteral(":/packaging/q5config-follow.desktop");
const QString execKey = QStringLiteral("Exec=");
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
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return execKey + QLatin1Char('"') + quoted + QStringLiteral("\" --follow-apps");
}

bool AutostartEntry::install(const QString &executable)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.startsWith(execKey))
            line = execLine(executable);
    }
    const QString target = path();
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(lines.join(QLatin1Char('\n')).toUtf8()) < 0
        || !out.commit()) {
        qWarning().noquote() << "cannot write the autostart entry" << target;
        return false;
    }
    return true;
}

bool AutostartEntry::remove()
{
    return !isInstalled() || QFile::remove(path());
}
