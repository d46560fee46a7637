// SPDX-License-Identifier: GPL-3.0-or-later
// The bus service of a process without a window (the follower): each call runs as the one-shot
// action would, one after the other, in the process that already holds the keyboard's turn.
#pragma once

#include "busactions.h"
#include "commandactions.h"
#include "datapaths.h"

class DirectActions : public BusActions {
public:
    DirectActions(const HidApi &api, const DataPaths &paths, const QStringList &givenInterfaces);

    void status(bool json, const Reply &reply) override;
    void setProfile(int profile, const Reply &reply) override;
    void exportProfile(int profile, const QString &file, const Reply &reply) override;
    void importProfile(int profile, const QString &file, const Reply &reply) override;
    void applyEffect(const QString &effect, const Reply &reply) override;
    bool activate() override { return false; }

private:
    void run(const CommandAction &action, const Reply &reply);

    HidApi m_api;
    DataPaths m_paths;
    QStringList m_given;
};
