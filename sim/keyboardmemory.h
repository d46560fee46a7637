// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <map>

// Everything the virtual keyboard remembers, as its flash would.
struct ProfileMemory {
    static constexpr int PictureCount = 5;
    static constexpr int PlaneCount = 4;
    static constexpr int PlaneLength = 128;
    static constexpr int PictureLength = PlaneCount * PlaneLength;

    std::array<unsigned char, 7> ledType {};
    std::array<unsigned char, 64> sevenColor {};
    std::array<unsigned char, 256> keyMatrix {};
    std::array<std::array<unsigned char, PictureLength>, PictureCount> pictures {};

    bool operator==(const ProfileMemory &other) const;
};

struct KeyboardMemory {
    static constexpr int ProfileCount = 10;
    static constexpr int MacroLength = 128;
    using MacroBlock = std::array<unsigned char, MacroLength>;

    unsigned short version = 0;
    unsigned char layout = 0; // byte 4 of the version answer; bits 1 and 2 are the US/UK mode
    unsigned char profile = 0;
    std::array<unsigned char, 3> options {};
    unsigned char sensitivity = 0;
    std::array<ProfileMemory, ProfileCount> profiles {};
    std::map<int, MacroBlock> macros; // only the slots ever written
    int recoveryCount = 0;
    int stopMacroCount = 0;
    int bootLoaderCount = 0;

    // What a keyboard fresh from the factory holds.
    static KeyboardMemory factory();

    bool operator==(const KeyboardMemory &other) const;
};

// The state file: INI with blocks as hex text (two digits per byte, no separators).
// Loading starts from the factory memory and takes every well-formed key; a key of the wrong
// length or with non-hex digits keeps the factory value and is reported in *problems.
KeyboardMemory loadKeyboardMemory(const QString &file, QString *problems = nullptr);
// Written to a temporary file beside the target and renamed over it.
bool saveKeyboardMemory(const QString &file, const KeyboardMemory &memory, QString *error = nullptr);
