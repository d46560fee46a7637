// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>

// The colours one skin is painted with. Every picture takes its colours from here, so a new skin
// is a new set of these values.
struct SkinTheme {
    int number = 1; // the skin directory is "skin" + number
    QColor accent; // lit borders, glyphs and glows
    QColor accentDeep; // lit fills that text is drawn over
    QColor ink; // darkest tone: window background
    QColor panel; // panel fills
    QColor raised; // buttons and fields
    QColor sunken; // wells, tracks, recessed plates
    QColor rim; // neutral 1 px borders
    QColor rimLight; // borders that must stand out on dark panels
    QColor glyph; // idle icons
    QColor keyFace; // top of a keycap
    QColor keySkirt; // sides of a keycap
    QColor danger; // close and record
};

SkinTheme cyanTheme();
SkinTheme amberTheme();
QList<SkinTheme> allThemes();
