// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariantList>

// Reading list values of settings files.
class SettingsValues {
public:
    // The settings format writes a one-element list as a plain text, and Qt 6 would split such a
    // text into characters: a text is a one-element list here, an empty text or a non-list value
    // an empty list.
    static QVariantList toList(const QVariant &value);
};
