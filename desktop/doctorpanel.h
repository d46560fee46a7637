// SPDX-License-Identifier: GPL-3.0-or-later
// The permission doctor for the window's panel (published as "ui_Doctor"): what the device line
// opens when the keyboard is there but cannot be used.
#pragma once

#include "hidapi_seam.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

class DoctorPanel : public QObject {
    Q_OBJECT
public:
    // givenNodes: the nodes named on the command line (--hid-device), else empty.
    DoctorPanel(const HidApi &api, const QStringList &givenNodes, QObject *parent = nullptr);

    // kind ("usable", "no-rule", ...), node, finding, fix, command, canInstall.
    Q_INVOKABLE QVariantMap check() const;
    // Asks for an administrator's consent and installs the rule (pkexec); false when it cannot
    // even be asked. The panel checks again once the user says so.
    Q_INVOKABLE bool installRule() const;

private:
    HidApi m_api;
    QStringList m_given;
};
