// SPDX-License-Identifier: GPL-3.0-or-later
#include "previewlog.h"

// Defines the single category object behind every previewLog() call, enabled by default.
Q_LOGGING_CATEGORY(previewLog, "q5.preview")
