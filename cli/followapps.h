// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hidapi_seam.h"

#include <QStringList>

class DataPaths;

// --follow-apps: no window; switches the keyboard's profile as the focus moves between
// applications until the process is stopped. Needs a session one of the focus back ends follows.
// Returns the exit code.
// givenInterfaces as for runCommandAction.
int runFollowApps(const HidApi &api, const DataPaths &paths, const QStringList &givenInterfaces = {});
