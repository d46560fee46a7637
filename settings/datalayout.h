// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datapaths.h"

#include <QString>

// The two layouts of the data files. Portable: a writable modules/ beside the executable holds
// everything. Installed: the shipped tree is read only (beside the executable, or the installed
// data directory) and the user's own files live in a per-user directory, seeded from the shipped
// copies the first time.
class DataLayout {
public:
    // besideExecutable: modules/ next to the program; installedData: the installed data tree;
    // userRoot: the per-user directory (e.g. $XDG_DATA_HOME/q5config).
    static DataPaths choose(const QString &besideExecutable, bool besideWritable,
        const QString &installedData, const QString &userRoot);
    // What choose() takes, found for the running program.
    static DataPaths forProgram(const QString &applicationDir);
    // $XDG_DATA_HOME when it is an absolute path, else ~/.local/share (the platform's own elsewhere).
    static QString userDataHome();

    // True when the program can write its files in this tree (its setting/ and macro/).
    static bool isWritableTree(const QString &modules);

    // In the installed layout, gives the user's tree every part it lacks (setting/, macro/) as a
    // copy of the shipped one, each part whole or not at all, and an existing setting/ the user's
    // files it lacks. Deleted macros stay deleted. False when a part could not be made;
    // the program then runs with what there is and reports it.
    // The user's own files are setting/apConfig.bin, the profiles setting/p1.bin ... and the macros.
    static bool seedUserTree(const DataPaths &paths, QString *error = nullptr);
};
