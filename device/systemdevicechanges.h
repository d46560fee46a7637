// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class DeviceChangeSource;
class QObject;

// The platform's device-change source: a udev monitor on hidraw devices on Linux.
DeviceChangeSource *createSystemDeviceChangeSource(QObject *parent);
