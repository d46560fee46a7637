// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Byte-for-byte copies between a macro file and an exchange file (".mc") the user picked. Each copy
// goes to a temporary file beside its target and is renamed over it, so a target is replaced whole
// or left as it was; a target that is not a regular file, or a macro file that leads out of the
// library, is refused.
namespace MacroExchange {

// Replaces the existing macro file with the exchange file's bytes; false, with the macro file
// untouched, when it is missing or the exchange file cannot be read.
bool importInto(const QString &macroFile, const QString &exchangeFile);

// Writes the macro file's bytes to the exchange file, replacing any file there.
bool exportTo(const QString &macroFile, const QString &exchangeFile);

} // namespace MacroExchange
