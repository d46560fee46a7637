// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue.h"

#include <QImage>
#include <QList>
#include <QString>

// A wide panel whose rows are each one colour between its side columns, all but a few at its top and
// bottom. Decoded whole it would take far more memory than its few distinct pixels need, so it is
// kept as two small pictures the window puts back together: the sides (the side columns and one
// middle column, which the window stretches between them; the band rows left clear) and the bands
// (those rows whole, the top ones above the bottom ones).
struct BandedPicture {
    QString sidesPath;
    QString bandsPath;
    Picture whole; // the panel as shown (its path only names it)
    int border = 16; // columns of each side
    int top = 1; // rows of the top band
    int bottom = 1; // rows of the bottom band
};
using BandedList = QList<BandedPicture>;

BandedList pageBackgrounds(); // the pages' boxes
BandedPicture keyboardBody();
BandedList bandedPictures(); // all of the above

// The two pictures a banded one is written as.
PictureList piecesOf(const BandedPicture &banded);
// The panel as the window shows it from its two pieces (side columns as they are, the middle column
// repeated, the bands over them), for checking that nothing was lost.
QImage reassembled(const QImage &sides, const QImage &bands, const BandedPicture &banded);
