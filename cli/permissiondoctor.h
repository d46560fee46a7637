// SPDX-License-Identifier: GPL-3.0-or-later
// Why a keyboard that is plugged in cannot be used, and the one thing that fixes it: the most
// common trouble of programs that talk to hidraw nodes is a missing or late udev rule.
#pragma once

#include "hidapi_seam.h"

#include <QList>
#include <QString>
#include <QStringList>

struct DoctorSetup {
    QStringList ruleDirectories; // in udev's order of precedence: the later overrides by name
    QString flatpakInfo; // exists inside a Flatpak sandbox
    QString seatLateRule = QStringLiteral("73-seat-late.rules"); // turns the uaccess tag into an ACL
    bool remoteSession = false; // ssh and the like: no seat, so uaccess grants nothing

    // The system's folders and session; Q5_UDEV_RULES_DIRS (folders separated by ":") and
    // Q5_FLATPAK_INFO replace the folders and the sandbox marker (tests).
    static DoctorSetup system();
};

// A rule file that names the keyboard.
struct RuleMatch {
    QString file; // absolute
    bool grantsAccess = false; // tags uaccess or sets a mode or group
};

struct DoctorFinding {
    enum class Kind { Usable, NoKeyboard, Sandbox, NoRule, LateRule, NotActiveSeat, NoAcl, Held };
    Kind kind = Kind::NoKeyboard;
    QString node; // the node concerned
    QString finding; // what holds, in a sentence
    QString fix; // the one action that fixes it; empty when usable
    QString fixCommand; // a command that does it, when there is one
    // Names as in the JSON output and the window's panel: "usable", "no-rule", ...
    QString kindName() const;
};

namespace PermissionDoctor {
// The rule files under the folders that name vendor:product, as udev would read them.
QList<RuleMatch> matchingRules(const QStringList &ruleDirectories, quint16 vendor, quint16 product);
// Checks the keyboard's nodes (the given ones, else those the HID calls enumerate).
DoctorFinding diagnose(const DoctorSetup &setup, const HidApi &api, const QStringList &givenNodes = {});
// The command that installs the shipped rule with an administrator's consent.
QString installRuleCommand();
// Report lines for --doctor.
QString reportText(const DoctorFinding &finding);
} // namespace PermissionDoctor
