// SPDX-License-Identifier: GPL-3.0-or-later
#include "programfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QStringList>

// Reads what a program left on disk, as raw bytes, as INI values through QSettings, or as digests
// of a whole tree. Failures are not reported as such: a missing file, key or folder ends as an
// empty array, list or map, so a test that must tell absent from empty has to check for that
// itself.
QByteArray fileContent(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray stateValue(const QString &stateFile, const QString &key)
{
    QSettings state(stateFile, QSettings::IniFormat);
    return state.value(key).toString().toLatin1();
}

QByteArray stateBlock(const QString &stateFile, const QString &key)
{
    return QByteArray::fromHex(stateValue(stateFile, key));
}

QStringList macroLines(const QString &file)
{
    QSettings s(file, QSettings::IniFormat);
    QStringList lines;
    // config/total decides how many lines come back, not the macro keys present: a total of 3 with
    // macro/1 missing gives three lines, the second of them "0".
    const int total = s.value(QStringLiteral("config/total"), 0).toInt();
    for (int i = 0; i < total; ++i)
        lines << s.value(QStringLiteral("macro/%1").arg(i), QStringLiteral("0")).toString();
    return lines;
}

QList<int> profileList(const QString &file, const QString &key)
{
    QSettings profile(file, QSettings::IniFormat);
    QList<int> out;
    for (const QString &v : profile.value(key).toStringList())
        out << v.toInt();
    return out;
}

QMap<QString, QByteArray> treeSnapshot(const QString &root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray digest;
        QFile file(path);
        if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        // Names relative to root let snapshots of the same tree in two places be compared
        // directly.
        entries.insert(QDir(root).relativeFilePath(path), digest);
    }
    return entries;
}

QList<QByteArray> documentWarningMarkers()
{
    return { "ReferenceError", "TypeError", "Cannot open", "Unable to assign" };
}
