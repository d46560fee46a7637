// SPDX-License-Identifier: GPL-3.0-or-later
#include "filereplacer.h"

#include "fileguard.h"

#include <QFileInfo>
#include <QSaveFile>
#include <limits>

FileReplacer::Result FileReplacer::replace(
    const QString &target, const QByteArray &content, const QString &insideDirectory)
{
    if (!insideDirectory.isEmpty() && !FileGuard::staysInside(target, insideDirectory))
        return { false, target + QStringLiteral(" leads outside ") + insideDirectory };
    const QFileInfo info(target);
    const FileGuard::Status status = FileGuard::status(target, std::numeric_limits<qint64>::max());
    if (info.isSymLink() && status == FileGuard::Status::Missing)
        return { false, target + QStringLiteral(" is a link to nothing") };
    if (status != FileGuard::Status::Missing && status != FileGuard::Status::Regular)
        return { false, FileGuard::describe(target, status, 0) };
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return { false, target + QStringLiteral(": ") + out.errorString() };
    if (out.write(content) != content.size()) {
        const QString error = out.errorString();
        out.cancelWriting();
        return { false, target + QStringLiteral(": ") + error };
    }
    if (!out.commit())
        return { false, target + QStringLiteral(": ") + out.errorString() };
    return { true, QString() };
}

FileReplacer::Result FileReplacer::replaceWithCopy(
    const QString &source, qint64 maxSourceBytes, const QString &target, const QString &insideDirectory)
{
    QString error;
    const std::optional<QByteArray> content = FileGuard::readRegular(source, maxSourceBytes, &error);
    if (!content)
        return { false, error };
    return replace(target, *content, insideDirectory);
}
