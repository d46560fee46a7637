// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicestate.h"

// Converts the keyboard's state to the keyed values the documents read, and compares states field
// by field.
QString DeviceState::linkName(Link link)
{
    switch (link) {
    case Link::Connected:
        return QStringLiteral("connected");
    case Link::Denied:
        return QStringLiteral("denied");
    case Link::Absent:
        break;
    }
    return QStringLiteral("absent");
}

QVariantMap DeviceState::toMap() const
{
    return { { QStringLiteral("link"), linkName(link) }, { QStringLiteral("product"), product },
        { QStringLiteral("firmware"), firmware }, { QStringLiteral("busy"), busy },
        { QStringLiteral("unsent"), unsent } };
}

bool DeviceState::operator==(const DeviceState &other) const
{
    // A field added to the struct must be compared here as well, or two states differing only in
    // it count as equal.
    return link == other.link && product == other.product && firmware == other.firmware && busy == other.busy
        && unsent == other.unsent;
}
