// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The checks a settings file passes before the settings library parses it whole: a damaged or
// planted file must neither stall start-up nor carry writes out of its folder.
namespace SettingsFileCheck {

// Longest key name or UI text taken from a file; longer ones are cut.
constexpr int maxTextLength = 256;
// Most elements taken from one list value of the key code table.
constexpr int maxListLength = 1024;

// Missing, or a regular file (links resolved) within the settings cap. Otherwise false, with the
// reason in the debug output.
bool isReadable(const QString &path);

// For the files held open and written for the whole run (configuration, profiles): one that fails
// isReadable, or a link that leads out of its folder, is renamed to its name + ".refused", so its bytes are
// kept and the run starts on an empty file in its place.
void setAsideIfUnfit(const QString &path);

// text cut to maxTextLength.
QString capped(const QString &text);

} // namespace SettingsFileCheck
