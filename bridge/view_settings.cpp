// SPDX-License-Identifier: GPL-3.0-or-later
// Settings slots: application configuration, hardware definition, key codes, profiles, languages.
#include "myqquickview.h"

#include "appconfigstore.h"
#include "hardwaredefinition.h"
#include "keycodetable.h"
#include "languagecatalog.h"
#include "profilefiles.h"
#include "profilestore.h"
#include "skindirectory.h"
#include "userdialogs.h"

#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString settingDir = QStringLiteral("./modules/setting/");
const QString profileFilter = QStringLiteral("Profile(*.pf)");

KeyCodeTable keyCodeTable()
{
    return KeyCodeTable(settingDir + QStringLiteral("KeyCodeDef.bin"));
}

LanguageCatalog languageCatalog()
{
    return LanguageCatalog(QStringLiteral("./modules/i18n"));
}

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}
} // namespace

void myQQuickView::saveApConfig(QVariantList apConfigs)
{
    AppConfigStore::save(*m_apConfig, apConfigs);
}

QVariantList myQQuickView::loadApConfig()
{
    return AppConfigStore::load(*m_apConfig);
}

void myQQuickView::resetApconfig()
{
    m_apConfig = AppConfigStore::reset(m_apConfig, settingDir + QStringLiteral("apConfigD.bin"), this);
}

QVariantList myQQuickView::loadHWDef()
{
    return HardwareDefinition::load(settingDir + QStringLiteral("HWDef.bin"), m_kbLayoutType);
}

QVariantList myQQuickView::loadUsbStr()
{
    return keyCodeTable().names();
}

QVariantList myQQuickView::loadUsbCode()
{
    return keyCodeTable().codes();
}

bool myQQuickView::getIsSkinShow()
{
    return SkinDirectory::count(QStringLiteral("./modules/img")) > 1;
}

void myQQuickView::loadProfile(int profile)
{
    if (profile < 0 || profile >= m_profileSettings.size()) {
        qWarning() << "import: profile" << profile << "has no profile file";
        return;
    }
    const QString chosen
        = m_dialogs->openFileName(this, QStringLiteral("Open File"), desktopFolder(), profileFilter);
    if (!chosen.isEmpty())
        ProfileFiles::replace(m_profileSettings, profile, chosen, this);
}

QVariant myQQuickView::loadDefaultProfile(QString key)
{
    return ProfileFiles::factoryValue(key);
}

void myQQuickView::saveProfile(int profile)
{
    if (profile < 0 || profile >= m_profileSettings.size()) {
        qWarning() << "export: profile" << profile << "has no profile file";
        return;
    }
    const QString chosen
        = m_dialogs->saveFileName(this, QStringLiteral("Save File"), desktopFolder(), profileFilter);
    if (!chosen.isEmpty())
        ProfileFiles::exportTo(m_profileSettings, profile, chosen);
}

void myQQuickView::resetProfile(int profile)
{
    ProfileFiles::replace(m_profileSettings, profile, ProfileFiles::factoryPath(), this);
}

QString myQQuickView::getCustomFilePath()
{
    const QString chosen = m_dialogs->openFileName(this, QStringLiteral("Open File"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Image Files(*.png)"));
    if (chosen.isEmpty())
        return QString();
    QFile picture(chosen);
    if (picture.open(QIODevice::ReadOnly))
        return chosen;
    m_dialogs->warning(nullptr, m_messageTexts.value(2), m_messageTexts.value(3) + chosen);
    return QString();
}

QVariantMap myQQuickView::chkLanguages()
{
    return languageCatalog().languages();
}

QStringList myQQuickView::getGlobalStrings(QString langCode)
{
    LanguageCatalog::Texts texts = languageCatalog().load(langCode);
    m_messageTexts = texts.messages;
    return texts.strings;
}

QVariantList myQQuickView::getKeydefine(QVariant matrixId)
{
    QSettings *profile = currentProfileSettings();
    if (!profile)
        return {};
    return ProfileStore(*profile).keyDefine(m_kbLayoutType, matrixId.toString());
}
