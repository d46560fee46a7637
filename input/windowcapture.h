// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Capture from the program's own windows: where the session gives keys only to the focused window
// (Wayland), the keys and buttons the focused window of this program receives are what can be
// recorded. They reach the hook procedures as the system-wide back ends deliver theirs.
namespace windowcapture {

// True in a Wayland window: the system-wide back ends must not be used there.
bool isWanted();
bool install();
void remove();
bool isInstalled();

} // namespace windowcapture
