// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Widget;

// The start-up sequence after the host window exists: first device check, input capture, window
// shown (unless it starts hidden in the tray), then the UI is filled (queued initUI) and revealed by
// the start event.
void startUp(Widget &widget, bool shown = true);
// Undoes what start-up installed outside the window; call when the event loop has returned.
void shutDown();
