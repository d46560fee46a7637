// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file whole or not at all: the new content goes to a temporary file beside the target
// and is renamed over it, so the target is never left half written and stays as it was on any
// failure. A target that exists as anything but a regular file (a device node, a pipe, a
// directory), once links are resolved, is refused: the rename would put a plain file in its place.
class FileReplacer {
public:
    struct Result {
        bool ok = false;
        QString error; // why nothing was written; empty when ok
        explicit operator bool() const { return ok; }
    };

    // insideDirectory, when given: the target's resolved path must stay directly inside it.
    static Result replace(
        const QString &target, const QByteArray &content, const QString &insideDirectory = {});
    // The source is read whole first (a regular file of at most maxSourceBytes).
    static Result replaceWithCopy(const QString &source, qint64 maxSourceBytes, const QString &target,
        const QString &insideDirectory = {});
};
