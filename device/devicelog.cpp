// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicelog.h"

Q_LOGGING_CATEGORY(deviceLog, "q5.device")
