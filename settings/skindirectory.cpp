// SPDX-License-Identifier: GPL-3.0-or-later
#include "skindirectory.h"

#include <QDir>

// Counts the folders directly inside the given one; a missing folder gives 0.
int SkinDirectory::count(const QString &directory)
{
    return int(QDir(directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}
