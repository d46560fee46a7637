// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class DeviceChangeSource;
class QObject;

// A device-change source for nodes given by path: tells when any of them appears or vanishes.
// It looks every intervalMs, as nodes outside udev's view (containers, files served from user
// space) announce nothing.
DeviceChangeSource *createPathDeviceChangeSource(
    const QStringList &paths, QObject *parent, int intervalMs = 500);
