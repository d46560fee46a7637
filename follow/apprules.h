// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class DataPaths;

// One rule: while a window of this class has the focus, the keyboard uses this profile.
struct AppRule {
    QString windowClass; // either name of the window's WM_CLASS, compared without case
    int profile = 0; // 0-based
    bool operator==(const AppRule &o) const { return windowClass == o.windowClass && profile == o.profile; }
};

// The rules "application -> profile" and the default profile, in setting/appRules.bin (INI):
//   [follow] enabled=true, defaultProfile=1   [rules] size=N, 1\class=..., 1\profile=3
// Profiles are written 1-based there, as the profile buttons P01 ... show them.
class AppRules {
public:
    static constexpr int maxRules = 64;
    static constexpr int maxClassLength = 256;

    static QString path(const DataPaths &paths);

    AppRules(const QString &file, int maxProfile);

    // Reads the file; a rule naming a profile beyond maxProfile, or no class, is ignored with one
    // log line. A missing file gives no rules, profile 1 as the default and following off: the
    // keyboard never switches before the user has asked for it.
    void load();
    bool save() const;

    // False, with the reason, for an empty class or a profile outside 0 ... maxProfile - 1; a
    // rule for a class that has one replaces it.
    bool addRule(const QString &windowClass, int profile, QString *reason);
    bool removeRule(int index);
    bool setDefaultProfile(int profile);
    void setEnabled(bool enabled) { m_enabled = enabled; }

    const QList<AppRule> &rules() const { return m_rules; }
    int defaultProfile() const { return m_defaultProfile; }
    bool isEnabled() const { return m_enabled; }
    int maxProfile() const { return m_maxProfile; }
    QString file() const { return m_file; }

    // The profile for a window of WM_CLASS (instance, windowClass): the first rule naming either
    // name, else the default profile.
    int profileFor(const QString &instance, const QString &windowClass) const;

private:
    bool inRange(int profile) const { return profile >= 0 && profile < m_maxProfile; }

    QString m_file;
    int m_maxProfile;
    QList<AppRule> m_rules;
    int m_defaultProfile = 0;
    bool m_enabled = false;
};
