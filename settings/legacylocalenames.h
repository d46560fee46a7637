// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// English names of the language and country numbers of Qt 4.8 / Qt 5's QLocale. Language file
// names carry these numbers; Qt 6 renumbered its enumerations, so the table is our own.
class LegacyLocaleNames {
public:
    static QString languageName(int number);
    static QString countryName(int number);
};
