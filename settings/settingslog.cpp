// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingslog.h"

// Defines the logging category under which the settings code reports its warnings.
Q_LOGGING_CATEGORY(settingsLog, "q5.settings")
