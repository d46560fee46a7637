// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datapaths.h"

#include <QString>

class Widget;

// Chooses where the data files live (portable or installed layout) and gives a new user a copy of
// the shipped settings and macros.
DataPaths prepareDataFiles(const QString &applicationDir);

// The start-up sequence after the host window exists: first device check, input capture, window
// shown, then the UI is filled (queued initUI) and revealed by the start event.
void startUp(Widget &widget);
// Undoes what start-up installed outside the window; call when the event loop has returned.
void shutDown();
