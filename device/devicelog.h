// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// What the device link says ("cmd Failed 08", "Device removed", ...);
// QT_LOGGING_RULES=q5.device.debug=false silences it.
Q_DECLARE_LOGGING_CATEGORY(deviceLog)
