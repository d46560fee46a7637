// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Checks and reads for files the program did not write itself: picked in a dialog, named on the
// command line, or planted in its folders. Nothing here ever blocks on a pipe or a device: special
// files are told apart by their status before any read.
namespace FileGuard {

// Upper bounds, per kind of file, of what is read whole.
constexpr qint64 settingsFileBytes
    = 512 * 1024; // profiles, macros, configuration, languages (~70 ms to parse)
constexpr qint64 stateFileBytes = 4 * 1024 * 1024; // the virtual keyboard's memory
constexpr qint64 pictureBytes = 32 * 1024 * 1024; // a custom background

enum class Status { Missing, Regular, TooLarge, NotRegular, Unreadable };

// What `path` names once links are resolved, compared with maxBytes when it is a regular file.
Status status(const QString &path, qint64 maxBytes);
// A sentence for a status other than Regular and Missing: "<path> is not a regular file".
QString describe(const QString &path, Status status, qint64 maxBytes);

// The whole content of a regular file (links resolved) of at most maxBytes; nothing, with the
// reason in `error`, for anything else.
std::optional<QByteArray> readRegular(const QString &path, qint64 maxBytes, QString *error = nullptr);

// Whether `path`, with every link resolved, names an entry directly inside `directory`. A path
// that does not exist yet is judged by its resolved parent; a dangling link is outside.
bool staysInside(const QString &path, const QString &directory);

} // namespace FileGuard
