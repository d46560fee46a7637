// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// What the macro library says ("REMOVE: ..." and more); QT_LOGGING_RULES=q5.macro.debug=false silences its
// debug lines.
Q_DECLARE_LOGGING_CATEGORY(macroLog)
