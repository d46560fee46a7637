// SPDX-License-Identifier: GPL-3.0-or-later
// One owner of the keyboard: while a window or the follower runs, a one-shot action is done by it,
// over the session bus, instead of by a second program on the same keyboard and files.
#pragma once

#include "busnames.h"
#include "commandactions.h"

#include <optional>

// The running program's answer to the action; nothing when none runs (or there is no session bus),
// and the action is then done here. busModule: libq5busclient.so, loaded only when the owner's mark
// says one may run.
std::optional<BusAnswer> handOff(const CommandAction &action, const QString &busModule);
// The effect as --apply-effect takes it, fields left out staying empty.
QString effectText(const EffectChoice &effect);
