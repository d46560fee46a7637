// SPDX-License-Identifier: GPL-3.0-or-later
#include "simlog.h"

Q_LOGGING_CATEGORY(simLog, "q5.sim")
