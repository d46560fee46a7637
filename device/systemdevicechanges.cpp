// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemdevicechanges.h"

#include "devicechangesource.h"

DeviceChangeSource *createSystemDeviceChangeSource(QObject *parent)
{
    return new DeviceChangeSource(parent);
}
