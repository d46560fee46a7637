// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

// Joins the three partial lists into one, window pictures first.
PictureList skinPictures()
{
    return windowPictures() + controlPictures() + keyboardPictures();
}
