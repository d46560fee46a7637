// SPDX-License-Identifier: GPL-3.0-or-later
// The back ends behind FocusWatcher, for its choice and for tests of each one.
#pragma once

#include "focuswatcher.h"

// _NET_ACTIVE_WINDOW and WM_CLASS over an own connection to $DISPLAY.
std::unique_ptr<FocusWatcher> makeX11FocusWatcher();
// zwlr_foreign_toplevel_manager_v1 over an own connection to $WAYLAND_DISPLAY; null when the
// compositor cannot be reached or does not offer it.
std::unique_ptr<FocusWatcher> makeWlrootsFocusWatcher(const QString &name);
// The focus changes told to FocusReports (a KWin script, a GNOME Shell extension).
std::unique_ptr<FocusWatcher> makeReportedFocusWatcher(const QString &name);
