// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hidapi_seam.h"

#include <QObject>
#include <QString>

class DeviceChangeSource;

// A firmware emulator that stands in for the keyboard behind the HidApi seam.
class VirtualKeyboard : public QObject {
    Q_OBJECT
public:
    // stateFile: loaded at start and written back by saveState(); empty for a memory-only keyboard.
    explicit VirtualKeyboard(const QString &stateFile = QString(), QObject *parent = nullptr);
    ~VirtualKeyboard() override;

    HidApi hidApi() const;
    DeviceChangeSource *changeSource() const { return m_changes; }
    bool saveState() const;

private:
    QString m_stateFile;
    DeviceChangeSource *m_changes = nullptr;
};
