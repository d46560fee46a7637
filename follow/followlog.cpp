// SPDX-License-Identifier: GPL-3.0-or-later
#include "followlog.h"

Q_LOGGING_CATEGORY(followLog, "q5.follow")
