// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariantList>

#include <functional>

class ProfileStore;

// What a profile file holds that the keyboard keeps, in the one order both the window and the
// command line send it: palette, the five user pictures, key matrix, then the LED type (last, so
// an effect that shows a picture finds it there). A part the file does not hold whole is left out:
// nothing is made up for it.
class ProfileParts {
public:
    enum class Part { Colors, Picture, KeyMatrix, LedType };
    static constexpr int PictureCount = 5;

    static ProfileParts read(const ProfileStore &store, quint8 layout);

    // Calls send for each part held, in the send order; index is the picture's number (else 0). Stops
    // at the first send that returns false and returns false then.
    bool forEach(const std::function<bool(Part part, int index, const QVariantList &values)> &send) const;

private:
    QVariantList m_colors;
    QVariantList m_pictures[PictureCount];
    QVariantList m_keyMatrix;
    QVariantList m_ledType;
};
