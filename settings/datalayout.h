// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datapaths.h"

#include <QString>

// The two layouts of the data files, chosen once on the tree. Portable: a writable modules/ beside
// the executable holds everything, whatever of it is missing. Installed: the shipped tree is read only
// (beside the executable, or the installed data directory) and the user's own files live in a per-user
// directory, seeded from the shipped copies the first time.
class DataLayout {
public:
    // besideExecutable: modules/ next to the program; installedData: the installed data tree;
    // userRoot: the per-user directory (e.g. $XDG_DATA_HOME/q5config).
    static DataPaths choose(const QString &besideExecutable, bool besideWritable,
        const QString &installedData, const QString &userRoot);
    // What choose() takes, found for the running program.
    static DataPaths forProgram(const QString &applicationDir);
    // $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; empty when no home is
    // known (then the installed layout has no user tree).
    static QString userDataHome();

    // True when the program can write in this tree (it may make the parts it lacks).
    static bool isWritableTree(const QString &modules);

    // In the installed layout, gives the user's tree every part it lacks (setting/, macro/) as a
    // copy of the shipped one, each part whole or not at all, and an existing setting/ the user's
    // files it lacks. Deleted macros stay deleted. False when a part could not be made;
    // the program then runs with what there is and reports it. The portable tree gets the
    // folders it lacks; false when one cannot be made (that part is then unavailable). Without
    // a user tree (no home known) false, with the reason.
    // The user's own files are setting/apConfig.bin, the profiles setting/p1.bin ... and the macros.
    static bool seedUserTree(const DataPaths &paths, QString *error = nullptr);
};
