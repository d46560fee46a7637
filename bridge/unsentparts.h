// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>

// The parts of each profile's file the keyboard does not hold yet: stored while no keyboard was
// there, lost in a failed transfer, or taken from a file by an import or a reset; and likewise
// what the keyboard holds for all profiles (the bound macros, the keyboard mode). Kept in a small
// settings file when one is given, so a change stored while the keyboard was away still goes out
// after a restart instead of being overwritten by the keyboard's older values.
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

    // The keyboard's own settings, marked under this pseudo profile: macro slot i (0 ... 16, sent
    // from the macro bound to it) and the keyboard mode (sent as keyboardMode() holds it).
    static constexpr int Keyboard = -1;
    static constexpr int MacroSlots = 17;
    static unsigned macroSlot(int slot) { return 1u << slot; }
    static constexpr unsigned KeyboardMode = 1u << MacroSlots;
    static constexpr unsigned WholeKeyboard = (1u << (MacroSlots + 1)) - 1;

    // file: "unsent.bin" beside the profiles; empty keeps the marks in memory only.
    explicit UnsentParts(const QString &file = QString());

    void mark(int profile, unsigned parts);
    void clear(int profile, unsigned parts);
    unsigned parts(int profile) const { return m_parts.value(profile, 0); }
    // The keyboard mode chosen while it could not be sent.
    void setKeyboardMode(int mode);
    int keyboardMode() const { return m_keyboardMode; }

private:
    void save() const;

    QString m_file;
    QMap<int, unsigned> m_parts;
    int m_keyboardMode = 0;
};
