// SPDX-License-Identifier: GPL-3.0-or-later
// The caller's side of the bus service: a one-shot action or a second start reaching the process
// that owns the keyboard.
#pragma once

#include "busnames.h"

#include <QVariantList>

#include <optional>

namespace BusClient {
// The owner's answer to one action method (Status, SetProfile, ...); nothing when there is no
// session bus or nobody owns the name, so the caller does the work itself.
std::optional<BusAnswer> call(const QString &method, const QVariantList &arguments);
// Asks the owner to show its window; true when it has one and did.
bool activate();
// The process owning the name, 0 when none does.
qint64 ownerPid();
} // namespace BusClient
