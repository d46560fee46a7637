// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// What the command line's long-running actions say as they go (the headless follower's switches);
// QT_LOGGING_RULES=q5.cli.info=false silences them.
Q_DECLARE_LOGGING_CATEGORY(cliLog)
