// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// What the view says of the calls the documents make; QT_LOGGING_RULES=q5.bridge.debug=false silences its
// debug lines.
Q_DECLARE_LOGGING_CATEGORY(bridgeLog)
