// SPDX-License-Identifier: GPL-3.0-or-later
#include "apprules.h"

#include "datapaths.h"
#include "followlog.h"
#include "settingsfilecheck.h"

#include <QDebug>
#include <QSettings>

namespace {
// Keeps an ordered list of window class rules and a default profile, and moves them between memory
// and an INI file. Profiles count from 0 in memory and from 1 in the file, so loading subtracts
// one and saving adds it back. Edits stay in memory until save() is called.
const QString enabledKey = QStringLiteral("follow/enabled");
const QString defaultKey = QStringLiteral("follow/defaultProfile");
const QString rulesArray = QStringLiteral("rules");
const QString classKey = QStringLiteral("class");
const QString profileKey = QStringLiteral("profile");

// 1-based in the file; -1 for anything that is not a whole number.
int profileIndex(const QVariant &value)
{
    // "3" gives 2, while "abc" and an empty text give -1. "0" also ends as -1, which inRange()
    // refuses.
    bool ok = false;
    const int p = value.toString().trimmed().toInt(&ok);
    return ok ? p - 1 : -1;
}
} // namespace

QString AppRules::path(const DataPaths &paths)
{
    return paths.user(QStringLiteral("setting/appRules.bin"));
}

AppRules::AppRules(const QString &file, int maxProfile)
    : m_file(file)
    , m_maxProfile(maxProfile)
{
}

void AppRules::load()
{
    // The reset comes before the readability check, so a failed load leaves nothing from an
    // earlier one.
    m_rules.clear();
    m_defaultProfile = 0;
    m_enabled = false;
    if (!SettingsFileCheck::isReadable(m_file))
        return;
    QSettings s(m_file, QSettings::IniFormat);
    m_enabled = s.value(enabledKey, false).toBool();
    if (s.contains(defaultKey)) {
        const int d = profileIndex(s.value(defaultKey));
        if (inRange(d))
            m_defaultProfile = d;
        else
            qCWarning(followLog).noquote()
                << m_file << ": default profile" << s.value(defaultKey).toString() << "is not one of the"
                << m_maxProfile << "profiles; profile 1 is used";
    }
    const int size = s.beginReadArray(rulesArray);
    if (size > maxRules)
        qCWarning(followLog).noquote()
            << m_file << ":" << size << "rules; the first" << maxRules << "are used";
    // The limit counts entries read, not rules kept: with 70 entries and 5 bad ones among the
    // first 64, 59 rules result.
    for (int i = 0; i < std::min(size, maxRules); ++i) {
        s.setArrayIndex(i);
        const QString cls = SettingsFileCheck::capped(s.value(classKey).toString().trimmed());
        const int profile = profileIndex(s.value(profileKey));
        if (cls.isEmpty() || !inRange(profile)) {
            qCWarning(followLog).noquote()
                << m_file << ": rule" << i + 1 << "(" << cls << "->" << s.value(profileKey).toString()
                << ") names no class or no profile 1 ..." << m_maxProfile << "; ignored";
            continue;
        }
        // Appended without the duplicate check of addRule(), so a class listed twice stays twice
        // and profileFor() uses the earlier entry.
        m_rules.append({ cls, profile });
    }
    s.endArray();
}

bool AppRules::save() const
{
    QSettings s(m_file, QSettings::IniFormat);
    // Without this, going from three rules to two would leave the keys of the third in the file.
    s.clear();
    s.setValue(enabledKey, m_enabled);
    s.setValue(defaultKey, m_defaultProfile + 1);
    s.beginWriteArray(rulesArray, int(m_rules.size()));
    for (int i = 0; i < m_rules.size(); ++i) {
        s.setArrayIndex(i);
        s.setValue(classKey, m_rules.at(i).windowClass);
        s.setValue(profileKey, m_rules.at(i).profile + 1);
    }
    s.endArray();
    // Writes now, so that status() covers the write itself.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool AppRules::addRule(const QString &windowClass, int profile, QString *reason)
{
    const QString cls = windowClass.trimmed();
    if (cls.isEmpty() || cls.size() > maxClassLength) {
        *reason = QStringLiteral("a rule needs a window class");
        return false;
    }
    if (!inRange(profile)) {
        *reason
            = QStringLiteral("profile %1 does not exist; there are %2").arg(profile + 1).arg(m_maxProfile);
        return false;
    }
    // Searched before the limit is checked, so an existing rule can still be changed when the list
    // is full. It keeps its place and its spelling.
    for (AppRule &rule : m_rules) {
        if (rule.windowClass.compare(cls, Qt::CaseInsensitive) == 0) {
            rule.profile = profile;
            return true;
        }
    }
    if (m_rules.size() >= maxRules) {
        *reason = QStringLiteral("at most %1 rules").arg(maxRules);
        return false;
    }
    m_rules.append({ cls, profile });
    return true;
}

bool AppRules::removeRule(int index)
{
    if (index < 0 || index >= m_rules.size())
        return false;
    m_rules.removeAt(index);
    return true;
}

bool AppRules::setDefaultProfile(int profile)
{
    if (!inRange(profile))
        return false;
    m_defaultProfile = profile;
    return true;
}

int AppRules::profileFor(const QString &instance, const QString &windowClass) const
{
    // List order decides, not which name matches: with "foo" on 2 ahead of "Bar" on 4, a window
    // (foo, Bar) gets 2.
    for (const AppRule &rule : m_rules) {
        if (rule.windowClass.compare(windowClass, Qt::CaseInsensitive) == 0
            || rule.windowClass.compare(instance, Qt::CaseInsensitive) == 0)
            return rule.profile;
    }
    return m_defaultProfile;
}
