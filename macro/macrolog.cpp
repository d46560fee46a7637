// SPDX-License-Identifier: GPL-3.0-or-later
#include "macrolog.h"

Q_LOGGING_CATEGORY(macroLog, "q5.macro")
