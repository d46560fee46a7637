// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboardlighting.h"

#include "devicepayloads.h"
#include "hid_thread.h"

// Asks the keyboard for its LED type and its palette in two independent reads, so a failure of one
// leaves its own list empty while the other is still filled.
KeyboardLighting KeyboardLighting::read(Hid_Thread &hid)
{
    KeyboardLighting lighting;
    uchar led[7] = {};
    if (hid.hid_88H_GetLEDType(led[0], led[1], led[2], led[3], led[4], led[5], led[6])) {
        for (uchar b : led)
            lighting.ledType.append(int(b));
    }
    QByteArray block(DevicePayloads::sevenColorBlockLength, '\0');
    if (hid.hid_B0H_GetSevenColor(DevicePayloads::bytes(block)))
        lighting.colors = DevicePayloads::colorsFromDevice(block);
    return lighting;
}
