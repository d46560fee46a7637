// SPDX-License-Identifier: GPL-3.0-or-later
#include "macroexchange.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace MacroExchange {

namespace {

// Only regular files: a device or pipe picked by mistake must not be read without end.
std::optional<QByteArray> readWhole(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool replaceWith(const QString &target, const QByteArray &bytes)
{
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool copyWhole(const QString &source, const QString &target)
{
    const std::optional<QByteArray> bytes = readWhole(source);
    return bytes && replaceWith(target, *bytes);
}

} // namespace

bool importInto(const QString &macroFile, const QString &exchangeFile)
{
    return QFileInfo(macroFile).isFile() && copyWhole(exchangeFile, macroFile);
}

bool exportTo(const QString &macroFile, const QString &exchangeFile)
{
    return copyWhole(macroFile, exchangeFile);
}

} // namespace MacroExchange
