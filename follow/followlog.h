// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// What the focus follower says (rules read, switches, back ends); QT_LOGGING_RULES=q5.follow.info=false
// silences its switch lines.
Q_DECLARE_LOGGING_CATEGORY(followLog)
