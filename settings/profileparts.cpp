// SPDX-License-Identifier: GPL-3.0-or-later
#include "profileparts.h"

#include "profilestore.h"

namespace {
constexpr int ColorValues = 21;
constexpr int LedTypeValues = 7;
} // namespace

ProfileParts ProfileParts::read(const ProfileStore &store, quint8 layout)
{
    ProfileParts parts;
    // A shorter list leaves m_colors empty, which forEach takes as a part not held.
    if (const QVariantList colors = store.colors(); colors.size() >= ColorValues)
        parts.m_colors = colors;
    for (int i = 0; i < PictureCount; ++i) {
        // userPicture() answers a missing picture with 512 zeros, so hasUserPicture() is asked
        // first; otherwise zeros that the file does not hold would be sent.
        if (store.hasUserPicture(i))
            parts.m_pictures[i] = store.userPicture(i);
    }
    parts.m_keyMatrix = store.keyMatrix(layout);
    // A longer list is cut: of nine values, elements 0 to 6 are kept.
    if (const QVariantList ledType = store.ledType(); ledType.size() >= LedTypeValues)
        parts.m_ledType = ledType.mid(0, LedTypeValues);
    return parts;
}

bool ProfileParts::forEach(const std::function<bool(Part, int, const QVariantList &)> &send) const
{
    if (!m_colors.isEmpty() && !send(Part::Colors, 0, m_colors))
        return false;
    for (int i = 0; i < PictureCount; ++i) {
        if (!m_pictures[i].isEmpty() && !send(Part::Picture, i, m_pictures[i]))
            return false;
    }
    if (!m_keyMatrix.isEmpty() && !send(Part::KeyMatrix, 0, m_keyMatrix))
        return false;
    // Without an LED type the run still succeeds, even when no part is held and send is not
    // called.
    return m_ledType.isEmpty() || send(Part::LedType, 0, m_ledType);
}
