// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

// What the harnesses share: the fuzzer's bytes and a scratch directory for file readers.
namespace FuzzInput {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A fresh file name per run: the settings library caches a parsed file by name, size and time,
// and two inputs of one size written within a clock tick would read as the first.
inline QString writeScratch(const QByteArray &content, const QString &name)
{
    static QTemporaryDir dir;
    static int serial = 0;
    const QString path = dir.filePath(QString::number(++serial % 64) + QLatin1Char('_') + name);
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        std::abort();
    return path;
}

// A broken invariant is a finding: stop so the fuzzer keeps the input.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace FuzzInput
