// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QObject;
class QSettings;

// Replaces the file a settings object holds by a copy of another file, and the object by a fresh
// one on the new content.
class SettingsFileSwap {
public:
    // `current` is synced first (its pending writes must not land in the new file when it is
    // destroyed) and deleted once the current event has been handled. Returns the new object, or
    // null when the source cannot be read: then file and object stay as they were.
    static QSettings *swap(QSettings *current, const QString &source, QObject *parent);
};
