// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datapaths.h"

#include <QString>

class Widget;

// Chooses where the data files live (portable or installed layout), gives a new user a copy of
// the shipped settings and macros, and clears what a killed run left behind. When the files
// cannot be used at all (no home folder known; for `needsUserTree`, also an installed user tree
// that cannot be set up) it says why on stderr and returns paths without a user root.
DataPaths prepareDataFiles(const QString &applicationDir, bool needsUserTree = false);

// The start-up sequence after the host window exists: first device check, input capture, window
// shown, then the UI is filled (queued initUI) and revealed by the start event.
void startUp(Widget &widget);
// Undoes what start-up installed outside the window; call when the event loop has returned.
void shutDown();
