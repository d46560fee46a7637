// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariantList>

class QObject;
class QSettings;

// The application configuration list: "common/total" elements under "common/0", "common/1", ...
class AppConfigStore {
public:
    // Elements as stored (as texts); a missing element below
    // the total reads as the integer 0.
    static QVariantList load(QSettings &settings);
    // Keys at or beyond the new total stay in the file; they are no longer part of the list.
    // Written at once; false, with the file and what reads it unchanged, when it cannot be written.
    static bool save(QSettings &settings, const QVariantList &elements);
    // Replaces the file of `current` by a copy of `factory` and returns a fresh settings object on
    // it (`current` is deleted once the current event is handled). Without a readable factory file
    // the file is removed and `current`, emptied, is returned.
    static QSettings *reset(QSettings *current, const QString &factory, QObject *parent);
};
