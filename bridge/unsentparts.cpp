// SPDX-License-Identifier: GPL-3.0-or-later
#include "unsentparts.h"

#include "settingsfilecheck.h"

#include <QFile>
#include <QSettings>

namespace {
// Profile k is listed under the number of its file, p<k + 1>.bin.
const QString group = QStringLiteral("unsent");
const QString keyboardKey = QStringLiteral("keyboard");
const QString keyboardModeKey = QStringLiteral("keyboardMode");
QString keyOf(int profile)
{
    return profile == UnsentParts::Keyboard ? keyboardKey
                                            : QStringLiteral("p") + QString::number(profile + 1);
}
} // namespace

UnsentParts::UnsentParts(const QString &file)
    : m_file(file)
{
    if (m_file.isEmpty() || !QFile::exists(m_file))
        return;
    // Written only by the program, but a planted or damaged file must not make it send anything
    // but parts of profile files; one that does not pass is set aside.
    SettingsFileCheck::setAsideIfUnfit(m_file);
    if (!QFile::exists(m_file))
        return;
    QSettings settings(m_file, QSettings::IniFormat);
    settings.beginGroup(group);
    m_keyboardMode = settings.value(keyboardModeKey, 0).toInt() & 0xFF;
    if (const unsigned parts = settings.value(keyboardKey).toUInt() & WholeKeyboard)
        m_parts.insert(Keyboard, parts);
    for (const QString &key : settings.childKeys()) {
        bool numbered = false, valid = false;
        const int profile = key.mid(1).toInt(&numbered) - 1;
        const unsigned parts = settings.value(key).toUInt(&valid) & Whole;
        if (key.startsWith(QLatin1Char('p')) && numbered && valid && profile >= 0 && parts != 0)
            m_parts.insert(profile, parts);
    }
}

void UnsentParts::mark(int profile, unsigned parts)
{
    const unsigned before = this->parts(profile);
    m_parts[profile] = before | parts;
    if (m_parts[profile] != before)
        save();
}

void UnsentParts::clear(int profile, unsigned parts)
{
    const unsigned before = this->parts(profile);
    if ((before & parts) == 0)
        return;
    if (const unsigned left = before & ~parts)
        m_parts[profile] = left;
    else
        m_parts.remove(profile);
    save();
}

void UnsentParts::setKeyboardMode(int mode)
{
    if (m_keyboardMode == mode)
        return;
    m_keyboardMode = mode;
    save();
}

void UnsentParts::save() const
{
    if (m_file.isEmpty())
        return;
    // Nothing waiting leaves no file behind.
    if (m_parts.isEmpty()) {
        QFile::remove(m_file);
        return;
    }
    QSettings settings(m_file, QSettings::IniFormat);
    settings.remove(group);
    settings.beginGroup(group);
    for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it)
        settings.setValue(keyOf(it.key()), it.value());
    if (parts(Keyboard) & KeyboardMode)
        settings.setValue(keyboardModeKey, m_keyboardMode);
    settings.endGroup();
    settings.sync();
}
