// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariantList>

// The key layout of one keyboard layout in the hardware definition file, as the flat list the UI
// reads: total_HW, total_FW, then per key x, y, keyType, name, matrix, keyCode.
class HardwareDefinition {
public:
    // Fields of a short or missing key entry read as 0 and empty text.
    static QVariantList load(const QString &path, quint8 layout);
    // "common/maxProfile", at most 10 profile files.
    static quint8 maxProfile(const QString &path);
};
