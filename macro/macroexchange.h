// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filereplacer.h"

#include <QByteArray>
#include <QString>

// Byte-for-byte copies between a macro file and an exchange file (".mc") the user picked. Each copy
// goes to a temporary file beside its target and is renamed over it, so a target is replaced whole
// or left as it was; a target that is not a regular file, or a macro file that leads out of the
// library, is refused. An exchange file is taken only when it is a macro file.
namespace MacroExchange {

// Why `content` is not a macro file (a "config" group with its step count, every step present);
// empty when it is one.
QString problem(const QByteArray &content);

// Replaces the existing macro file with the exchange file's bytes; refused, with the macro file
// untouched, when it is missing or the exchange file is no macro file; failed when it could not
// be written.
FileReplacer::Copy importInto(const QString &macroFile, const QString &exchangeFile);

// Writes the macro file's bytes to the exchange file, replacing any file there.
FileReplacer::Copy exportTo(const QString &macroFile, const QString &exchangeFile);

} // namespace MacroExchange
