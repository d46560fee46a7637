// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Picks Qt Quick's software renderer when the machine has no GPU render node: OpenGL would then
// run on llvmpipe, which costs ~90 MiB and twice the CPU for the same pictures. QT_QUICK_BACKEND
// (or QSG_RHI_BACKEND) set by the user wins. Call before the first Qt Quick window exists.
void chooseQuickRenderer();

// The choice itself: true when the user set neither variable (an empty one counts as unset) and
// driDirectory holds no render node (renderD*) this user may read and write.
bool softwareRendererWanted(const QString &driDirectory);
