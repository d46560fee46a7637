// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>

// The parts of each profile's file the keyboard does not hold yet: stored while no keyboard was
// there, lost in a failed transfer, or taken from a file by an import or a reset.
class UnsentParts {
public:
    enum Part : unsigned {
        LedType = 1u << 0,
        Colors = 1u << 1,
        KeyMatrix = 1u << 2,
        PictureFirst = 1u << 3, // picture i is PictureFirst << i, i = 0 ... 4
    };
    static constexpr int PictureCount = 5;
    static constexpr unsigned Whole
        = LedType | Colors | KeyMatrix | (((1u << PictureCount) - 1) * PictureFirst);

    static unsigned picture(int index) { return PictureFirst << index; }

    void mark(int profile, unsigned parts) { m_parts[profile] |= parts; }
    void clear(int profile, unsigned parts)
    {
        if ((m_parts[profile] &= ~parts) == 0)
            m_parts.remove(profile);
    }
    unsigned parts(int profile) const { return m_parts.value(profile, 0); }

private:
    QMap<int, unsigned> m_parts;
};
