// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariantList>

class Hid_Thread;

// The lighting of the keyboard's current profile in the form its profile file stores: the LED
// type's seven values and the palette. A list is empty when its read failed.
struct KeyboardLighting {
    QVariantList ledType;
    QVariantList colors;

    static KeyboardLighting read(Hid_Thread &hid);
};
