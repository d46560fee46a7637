// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// What the lighting preview says; QT_LOGGING_RULES=q5.preview.debug=false silences its debug lines.
Q_DECLARE_LOGGING_CATEGORY(previewLog)
