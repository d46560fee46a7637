// SPDX-License-Identifier: GPL-3.0-or-later
// A cheap sign that some process may own the program's bus name: a lock its owner holds on a file
// in the user's runtime folder. A one-shot action looks at it before it pays for a bus connection;
// a lock dies with its process, so a file left by a killed owner says nobody.
#pragma once

#include <QString>

namespace OwnerMark {
// The runtime folder when it is the user's own (mode 0700); empty otherwise.
QString privateRuntimeDir();
// Whether a session bus may answer a connection: an address given, the user's bus socket, or a
// display whose bus dbus-launch finds or starts. False spares the bus library's failing attempt
// (which forks to run a dbus-launch that is not there).
bool sessionBusMayAnswer();
// Whether an owner may run: false only when the mark (or, without a runtime folder, the lack of any
// session bus) shows for certain that none does.
bool ownerMayRun();

// Held by a process that asks for the name, for as long as the object lives.
class Holder {
public:
    Holder() = default;
    ~Holder();
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;
    // False when there is no private runtime folder or the lock cannot be taken; callers then
    // always ask the bus, so nothing is lost but time.
    bool hold();
    void release();

private:
    int m_fd = -1;
};
} // namespace OwnerMark
