// SPDX-License-Identifier: GPL-3.0-or-later
#include "skintheme.h"

// Each function fills in one complete set of colours, and allThemes gathers the sets for the
// generator. The number becomes the output directory's name, so it must differ between themes or
// one skin would overwrite another.
SkinTheme cyanTheme()
{
    SkinTheme t;
    t.number = 1;
    t.accent = QColor(0, 232, 255);
    t.accentDeep = QColor(0, 92, 112);
    t.ink = QColor(9, 13, 18);
    t.panel = QColor(17, 23, 31);
    t.raised = QColor(28, 36, 46);
    t.sunken = QColor(7, 10, 14);
    t.rim = QColor(42, 54, 67);
    t.rimLight = QColor(78, 96, 114);
    t.glyph = QColor(128, 142, 158);
    t.keyFace = QColor(40, 46, 54);
    t.keySkirt = QColor(20, 24, 29);
    t.danger = QColor(255, 77, 94);
    return t;
}

SkinTheme amberTheme()
{
    SkinTheme t;
    t.number = 2;
    t.accent = QColor(255, 168, 38);
    t.accentDeep = QColor(112, 64, 8);
    t.ink = QColor(14, 12, 10);
    t.panel = QColor(24, 21, 18);
    t.raised = QColor(38, 33, 28);
    t.sunken = QColor(10, 9, 7);
    t.rim = QColor(62, 54, 45);
    t.rimLight = QColor(110, 96, 80);
    t.glyph = QColor(156, 144, 130);
    t.keyFace = QColor(46, 43, 40);
    t.keySkirt = QColor(24, 22, 20);
    t.danger = QColor(255, 84, 72);
    return t;
}

// The generator writes skins in this order, and a theme missing from the list is not written.
QList<SkinTheme> allThemes()
{
    return { cyanTheme(), amberTheme() };
}
