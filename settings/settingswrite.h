// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class QSettings;

// Writes to a settings file that are on disk when the call returns, or not made at all.
namespace SettingsWrite {

using Values = QList<std::pair<QString, QVariant>>;

// Stores the values in `file` and writes it at once. When the file cannot be written (a full or
// read-only disk) the keys get back what they held, so every settings object on the file reads
// what the disk holds; false then, with the reason in the debug output.
bool storeNow(const QString &file, const Values &values);

// Writes what `settings` holds to disk now; false when the disk did not take it. A file that the
// write brings into being is made readable by its owner only (settings hold macros and key maps).
bool syncNow(QSettings &settings);

} // namespace SettingsWrite
