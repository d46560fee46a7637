// SPDX-License-Identifier: GPL-3.0-or-later
#include "bridgelog.h"

Q_LOGGING_CATEGORY(bridgeLog, "q5.bridge")
