// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// What the virtual keyboard says; QT_LOGGING_RULES=q5.sim.debug=false silences its debug lines.
Q_DECLARE_LOGGING_CATEGORY(simLog)
