// SPDX-License-Identifier: GPL-3.0-or-later
#include "clilog.h"

Q_LOGGING_CATEGORY(cliLog, "q5.cli")
