// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Care of the user's own tree at start: it holds macros (keystrokes) and key maps, so it is the
// user's alone, and a run that was killed may have left temporary and lock files behind.
namespace UserTree {

// How old a temporary file must be before it counts as left behind: a write of ours that is under
// way lasts milliseconds.
constexpr int leftoverAgeSeconds = 600;

// Folders 0700 and files 0600 throughout the tree (links are not followed; entries of other
// owners are left alone). Returns the entries whose mode could not be set.
QStringList makePrivate(const QString &root);

// Removes, in the tree's root and its setting/ and macro/ folders, the temporary files of our own
// naming ("<file>.XXXXXX", the staging folders of a first start) older than leftoverAgeSeconds and
// the lock files whose process is gone. Returns what was removed.
QStringList removeLeftovers(const QString &root);

} // namespace UserTree
