// SPDX-License-Identifier: GPL-3.0-or-later
#include "filereplacer.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

// Reads the whole source into memory before the target is touched, then writes it through
// QSaveFile, which puts the new content in place only at commit().
bool FileReplacer::replaceWithCopy(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "cannot read" << source << "-" << in.errorString() + QLatin1Char(';')
                             << target << "left as it was";
        return false;
    }
    const QByteArray content = in.readAll();
    // readAll() has no failure result of its own, so error() is what tells a broken read from a
    // short file.
    if (in.error() != QFileDevice::NoError) {
        qWarning().noquote() << "cannot read" << source << "-" << in.errorString();
        return false;
    }
    QSaveFile out(target);
    // The steps run in order and stop at the first failure, so a short write never reaches
    // commit().
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit()) {
        qWarning().noquote() << "cannot write" << target << "-" << out.errorString();
        return false;
    }
    return true;
}
