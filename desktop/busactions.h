// SPDX-License-Identifier: GPL-3.0-or-later
// The work behind the bus service, done by whoever owns the keyboard in this process: the window
// (as its clicks would) or the headless follower (as the one-shot actions would).
#pragma once

#include "busnames.h"

#include <functional>

class BusActions {
public:
    using Reply = std::function<void(const BusAnswer &)>;
    virtual ~BusActions() = default;

    // Each answers once, now or when the keyboard has answered. Profiles are 1-based, files absolute.
    virtual void status(bool json, const Reply &reply) = 0;
    virtual void setProfile(int profile, const Reply &reply) = 0;
    virtual void exportProfile(int profile, const QString &file, const Reply &reply) = 0;
    virtual void importProfile(int profile, const QString &file, const Reply &reply) = 0;
    virtual void applyEffect(const QString &effect, const Reply &reply) = 0;
    // Shows the window; false when there is none.
    virtual bool activate() = 0;
};
