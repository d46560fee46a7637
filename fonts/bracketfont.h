// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Latin UI fonts have no 【 】, so the system fallback would open the whole Noto Sans CJK faces
// (megabytes, tens of milliseconds) for two glyphs. This registers the program's own two-glyph
// copies of them and puts that family first among the fallbacks. Call after the application object
// exists and before any text is laid out. Returns false (and changes nothing that matters) when the
// fonts or the rule cannot be installed: the CJK faces then serve as before.
bool installBracketFont();
