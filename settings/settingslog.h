// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// What the settings stores say (files set aside, values not usable); QT_LOGGING_RULES=q5.settings.debug=false
// silences its debug lines.
Q_DECLARE_LOGGING_CATEGORY(settingsLog)
