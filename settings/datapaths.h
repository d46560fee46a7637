// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the program's files live. Two trees with the same relative names: the shipped tree (layout,
// key codes, factory copies, languages, sounds, skins; never written) and the user's tree (the
// application configuration, the profiles and the macro library). In the portable layout both are
// the one modules/ beside the executable.
class DataPaths {
public:
    // Both trees "./modules" of the current directory.
    DataPaths();
    explicit DataPaths(const QString &modules);
    DataPaths(const QString &shipped, const QString &user);

    QString shippedRoot() const { return m_shipped; }
    QString userRoot() const { return m_user; }
    bool isPortable() const { return m_shipped == m_user; }

    QString shipped(const QString &relative) const; // e.g. "setting/HWDef.bin"
    QString user(const QString &relative) const;

    QString apConfig() const;
    QString factoryApConfig() const;
    QString hardwareDefinition() const;
    QString keyCodeTable() const;
    QString profile(int profile) const; // p1.bin for profile 0
    QString factoryProfile() const;
    QString macroDirectory() const;
    QString languageDirectory() const;
    QString mediaFile(const QString &name) const;
    QString skinDirectory() const;

private:
    QString m_shipped;
    QString m_user;
};
