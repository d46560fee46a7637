// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Replaces a file by a copy of another one, whole or not at all: the copy is written to a
// temporary file beside the target and renamed over it, so the target is never left half
// written and stays as it was when the source cannot be read.
class FileReplacer {
public:
    static bool replaceWithCopy(const QString &source, const QString &target);
};
