// SPDX-License-Identifier: GPL-3.0-or-later
// KWin cannot be asked which window has the focus by other programs, so this script tells q5config
// each time it changes; the keyboard then switches to the profile of that application.

function reportFocus(window) {
    // Under Wayland the resource class is the app id; under X11 the class of WM_CLASS.
    const appId = window ? String(window.resourceClass) : "";
    callDBus("com.example.Q5Config", "/com/example/Q5Config", "com.example.Q5Config", "ReportFocus", appId);
}

// Plasma 6 names windows "windows"; Plasma 5 names them "clients".
if (workspace.windowActivated) {
    workspace.windowActivated.connect(reportFocus);
    reportFocus(workspace.activeWindow);
} else {
    workspace.clientActivated.connect(reportFocus);
    reportFocus(workspace.activeClient);
}
