// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariantMap>

// What the UI shows of the keyboard link: whether a keyboard is there and usable, what it is, and
// whether a transfer to it is running.
struct DeviceState {
    enum class Link { Absent, Connected, Denied };

    Link link = Link::Absent;
    QString product;
    QString firmware; // "01.05"; "unknown" when the keyboard did not say
    bool busy = false;
    bool unsent = false; // the profile on screen holds changes the keyboard has not received

    // The form the UI documents read: link "absent" / "connected" / "denied", product, firmware, busy,
    // unsent.
    QVariantMap toMap() const;
    static QString linkName(Link link);

    bool operator==(const DeviceState &other) const;
    bool operator!=(const DeviceState &other) const { return !(*this == other); }
};
