// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filereplacer.h"

#include <QString>

class QObject;
class QSettings;

// Replaces the file a settings object holds by a copy of another file, and the object by a fresh
// one on the new content.
class SettingsFileSwap {
public:
    // `current` is synced first (its pending writes must not land in the new file when it is
    // destroyed) and deleted once the current event has been handled. Returns the new object, or
    // null when the source cannot be read, fails `check` or cannot be written: then file and object
    // stay as they were, and `outcome` says why.
    static QSettings *swap(QSettings *current, const QString &source, QObject *parent,
        FileReplacer::Copy *outcome = nullptr, const FileReplacer::Check &check = {});
};
