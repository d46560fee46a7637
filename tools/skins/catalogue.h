// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "skintheme.h"

#include <QList>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

// One picture of a skin: where it goes, how large it is and how it is painted. The painter works
// on a transparent image of exactly that size.
struct Picture {
    QString path; // relative to the skin directory
    QSize size;
    std::function<void(QPainter &, const QRect &, const SkinTheme &)> paint;
};
using PictureList = QList<Picture>;

PictureList windowPictures(); // background, frame, bars, menus, page backgrounds, logo, models
PictureList controlPictures(); // common/: the pictures the common controls draw themselves from
PictureList keyboardPictures(); // model_kb/: keyboard body and the key pictures of every key type
PictureList skinPictures(); // all of the above
