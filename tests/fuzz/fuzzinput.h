// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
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
    // A folder of its own for every input: the settings library keeps what it read of a path and
    // takes a file of the same size and time stamp (a coarse clock tick) as unchanged, so a reused
    // path could answer with an earlier input's values.
    // The folders of the last few calls stay, for a harness that writes more than one file.
    static QTemporaryDir dir;
    static int serial = 0;
    QDir(dir.filePath(QString::number(serial - 8))).removeRecursively();
    const QString folder = dir.filePath(QString::number(++serial));
    if (!QDir().mkpath(folder))
        std::abort();
    const QString path = folder + QLatin1Char('/') + name;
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
