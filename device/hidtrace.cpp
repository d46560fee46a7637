// SPDX-License-Identifier: GPL-3.0-or-later
#include "hidtrace.h"

#include <QString>

HidApi tracingHidApi(const HidApi &inner, const QString &)
{
    return inner;
}
