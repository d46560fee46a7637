// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hidapi_seam.h"

#include <QStringList>

class DataPaths;

// The file a window holds while it follows the focus itself; a headless follower leaves the
// switching to it meanwhile, so the window shows every switch.
QString followLockPath(const DataPaths &paths);

// --follow-apps: no window; switches the keyboard's profile as the focus moves between
// applications until the process is stopped. Needs an X11 display. Returns the exit code.
// givenInterfaces as for runCommandAction.
int runFollowApps(const HidApi &api, const DataPaths &paths, const QStringList &givenInterfaces = {});
