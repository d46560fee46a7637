// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The skin directories under img/ of the data tree: every sub-directory counts as one skin.
class SkinDirectory {
public:
    static int count(const QString &directory);
};
