// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusreports.h"

// Passes each report on through one shared object, created on first use.
FocusReports &FocusReports::instance()
{
    static FocusReports reports;
    return reports;
}

void FocusReports::report(const QString &appId)
{
    Q_EMIT focused(appId);
}
