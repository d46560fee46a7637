// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hidapi_seam.h"

class QString;

// Wraps a table so that every call appends one line to the file:
//     <function> <path> <bytes in hex or -> -> <result>
// (enumerate lists the paths it found with usage page/usage). Returns the inner table unchanged
// when the file cannot be opened. There is one trace per process: a second call replaces the
// file and the wrapped table.
HidApi tracingHidApi(const HidApi &inner, const QString &traceFile);
