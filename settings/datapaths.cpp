// SPDX-License-Identifier: GPL-3.0-or-later
#include "datapaths.h"

// Builds file paths by joining a relative name to one of two stored roots, without touching the
// disk. The named getters all go through shipped() or user(), so the one a getter calls decides
// whose copy of the file is used. The constructors delegate down to the one that takes both roots.
DataPaths::DataPaths()
    : DataPaths(QStringLiteral("./modules"))
{
}

// Storing the same text twice is what makes isPortable() true, since it compares the two roots as
// strings.
DataPaths::DataPaths(const QString &modules)
    : DataPaths(modules, modules)
{
}

DataPaths::DataPaths(const QString &shipped, const QString &user)
    : m_shipped(shipped)
    , m_user(user)
{
}

QString DataPaths::shipped(const QString &relative) const
{
    return m_shipped + QLatin1Char('/') + relative;
}

QString DataPaths::user(const QString &relative) const
{
    return m_user + QLatin1Char('/') + relative;
}

QString DataPaths::apConfig() const
{
    return user(QStringLiteral("setting/apConfig.bin"));
}

QString DataPaths::factoryApConfig() const
{
    // The pattern DataLayout uses for the user's own files matches neither apConfigD.bin nor
    // pD.bin, so seeding does not copy them and both are looked up in the shipped tree.
    return shipped(QStringLiteral("setting/apConfigD.bin"));
}

QString DataPaths::hardwareDefinition() const
{
    return shipped(QStringLiteral("setting/HWDef.bin"));
}

QString DataPaths::keyCodeTable() const
{
    return shipped(QStringLiteral("setting/KeyCodeDef.bin"));
}

QString DataPaths::profile(int profile) const
{
    // Profiles count from 0 and files from 1, so profile 2 gives setting/p3.bin.
    return user(QStringLiteral("setting/p%1.bin").arg(profile + 1));
}

QString DataPaths::factoryProfile() const
{
    return shipped(QStringLiteral("setting/pD.bin"));
}

QString DataPaths::macroDirectory() const
{
    return user(QStringLiteral("macro"));
}

QString DataPaths::languageDirectory() const
{
    return shipped(QStringLiteral("i18n"));
}

QString DataPaths::mediaFile(const QString &name) const
{
    return shipped(QStringLiteral("media/") + name);
}

QString DataPaths::skinDirectory() const
{
    return shipped(QStringLiteral("img"));
}
