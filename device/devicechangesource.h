// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Tells the host window that the set of attached devices may have changed. Back ends: a udev
// monitor on Linux, the native window message on Windows, the virtual keyboard's plug/unplug.
class DeviceChangeSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void deviceChanged();
};
