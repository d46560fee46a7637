// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hidapi_seam.h"

class QString;

// Wraps a table so that every call appends one line (function, path, bytes in hex, result) to
// the file. Returns the inner table unchanged when the file cannot be opened.
HidApi tracingHidApi(const HidApi &inner, const QString &traceFile);
