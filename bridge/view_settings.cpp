// SPDX-License-Identifier: GPL-3.0-or-later
// Settings slots: application configuration, hardware definition, key codes, profiles, languages.
#include "bridgelog.h"
#include "myqquickview.h"

#include "appconfigstore.h"
#include "fileguard.h"
#include "filereplacer.h"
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
const QString profileFilter = QStringLiteral("Profile(*.pf)");

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// Position of the background address in the list that AppConfigStore::load returns.
constexpr int backgroundElement = 6;

// The picture is decoded on the UI thread: a pipe or a device there would hang it for good.
bool isShowablePicture(const QString &path, QString *why)
{
    // The status comes from the file guard, with a size limit for pictures; why is written only
    // when the answer is false.
    const FileGuard::Status status = FileGuard::status(path, FileGuard::pictureBytes);
    if (status == FileGuard::Status::Regular)
        return true;
    *why = FileGuard::describe(path, status, FileGuard::pictureBytes);
    return false;
}
} // namespace

void myQQuickView::saveApConfig(QVariantList apConfigs)
{
    AppConfigStore::save(*m_apConfig, apConfigs);
}

// Returns the stored configuration, with the background blanked if its picture cannot be shown.
QVariantList myQQuickView::loadApConfig()
{
    QVariantList elements = AppConfigStore::load(*m_apConfig);
    // Index 6 exists only from seven elements on; a shorter list is returned unchanged.
    if (elements.size() > backgroundElement) {
        const QString address = elements.at(backgroundElement).toString();
        // Stored as "file:" and the path itself: a "#" or "%" in a folder name is part of it.
        const QString path = address.startsWith(QLatin1String("file:")) ? address.mid(5) : QString();
        QString why;
        // Only a non-empty "file:" address is checked. "file:/a/b#1.png" is tested as
        // "/a/b#1.png", while an address without that prefix passes through untouched.
        if (address.startsWith(QLatin1String("file:")) && !path.isEmpty() && !isShowablePicture(path, &why)) {
            qCWarning(bridgeLog).noquote() << "custom background not shown:" << why;
            // Only the returned list changes. The stored address stays, so the picture can show
            // again once its file is readable.
            elements[backgroundElement] = QString();
        }
    }
    return elements;
}

void myQQuickView::resetApconfig()
{
    // The member is replaced by the object reset returns, so read m_apConfig afresh after this
    // call.
    m_apConfig = AppConfigStore::reset(m_apConfig, m_paths.factoryApConfig(), this);
}

namespace {
const QString lastPageKey = QStringLiteral("ui/lastPage");
constexpr int pageCount = 4;
} // namespace

// Falls back to page 0 when the value is missing, not a number or outside 0 to 3.
int myQQuickView::loadLastPage()
{
    bool ok = false;
    const int page = m_apConfig->value(lastPageKey).toInt(&ok);
    return ok && page >= 0 && page < pageCount ? page : 0;
}

void myQQuickView::saveLastPage(int page)
{
    // Skips the write when the page would load the same anyway. With nothing stored, saving page 0
    // therefore writes nothing.
    if (page >= 0 && page < pageCount && loadLastPage() != page)
        m_apConfig->setValue(lastPageKey, page);
}

QVariantList myQQuickView::loadHWDef()
{
    return HardwareDefinition::load(m_paths.hardwareDefinition(), m_kbLayoutType);
}

QVariantList myQQuickView::loadUsbStr()
{
    return KeyCodeTable(m_paths.keyCodeTable()).names();
}

QVariantList myQQuickView::loadUsbCode()
{
    return KeyCodeTable(m_paths.keyCodeTable()).codes();
}

bool myQQuickView::getIsSkinShow()
{
    // A single skin leaves nothing to choose from, so the answer is true from two on.
    return SkinDirectory::count(m_paths.skinDirectory()) > 1;
}

void myQQuickView::loadProfile(int profile)
{
    // The index is checked before the dialog opens, so the callback works with one that had a
    // profile file.
    if (profile < 0 || profile >= m_profileSettings.size()) {
        qCWarning(bridgeLog) << "import: profile" << profile << "has no profile file";
        return;
    }
    m_dialogs->openFileName(this, QStringLiteral("Open File"), desktopFolder(), profileFilter,
        [this, profile](const QString &chosen) {
            if (!chosen.isEmpty())
                loadProfileFrom(profile, chosen);
        });
}

QVariant myQQuickView::loadDefaultProfile(QString key)
{
    return ProfileFiles::factoryValue(m_paths, key);
}

void myQQuickView::saveProfile(int profile)
{
    if (profile < 0 || profile >= m_profileSettings.size()) {
        qCWarning(bridgeLog) << "export: profile" << profile << "has no profile file";
        return;
    }
    // The number shown is one-based and padded to two digits: profile 0 suggests "P01.pf", profile
    // 9 "P10.pf".
    const QString suggested = QStringLiteral("P%1.pf").arg(profile + 1, 2, 10, QLatin1Char('0'));
    m_dialogs->saveFileName(this, QStringLiteral("Save File"), desktopFolder(), suggested, profileFilter,
        [this, profile](const QString &chosen) {
            if (!chosen.isEmpty())
                saveProfileTo(profile, chosen);
        });
}

void myQQuickView::resetProfile(int profile)
{
    FileReplacer::Copy reset
        = ProfileFiles::replace(m_profileSettings, profile, m_paths.factoryProfile(), this);
    // On success the whole profile is marked as unsent, before the signal tells listeners that the
    // reset is done.
    if (reset.ok())
        takeProfileFromFile(profile);
    // A missing factory copy is the installation's fault, not the user's choice of file.
    if (reset.kind == FileReplacer::Copy::Kind::Refused)
        reset.kind = FileReplacer::Copy::Kind::Failed;
    // The word is derived from the kind, so the change from Refused to Failed has to come before
    // this line.
    Q_EMIT profileFileFinished(profile, QStringLiteral("reset"), reset.word("reset"), reset.reason);
}

// Each outcome emits customFilePicked once: the chosen path if the picture is usable, an empty
// string after a cancel or a failure.
void myQQuickView::getCustomFilePath()
{
    m_dialogs->openFileName(this, QStringLiteral("Open File"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Image Files(*.png)"), [this](const QString &chosen) {
            if (chosen.isEmpty()) {
                Q_EMIT customFilePicked(QString());
                return;
            }
            QString why;
            QFile picture(chosen);
            // The order matters: the guard runs first and short-circuits, so open() is not tried
            // on a pipe, where it could block the UI thread.
            if (isShowablePicture(chosen, &why) && picture.open(QIODevice::ReadOnly)) {
                Q_EMIT customFilePicked(chosen);
                return;
            }
            m_dialogs->warning(nullptr, m_messageTexts.value(2), m_messageTexts.value(3) + chosen);
            Q_EMIT customFilePicked(QString());
        });
}

QVariantMap myQQuickView::chkLanguages()
{
    return LanguageCatalog(m_paths.languageDirectory()).languages();
}

// Besides returning the strings, this replaces m_messageTexts, from which the warnings in
// uploadMacro and getCustomFilePath take their text. Until it has run with a valid language,
// value() may give them empty texts.
QStringList myQQuickView::getGlobalStrings(QString langCode)
{
    LanguageCatalog::Texts texts = LanguageCatalog(m_paths.languageDirectory()).load(langCode);
    m_messageTexts = texts.messages;
    return texts.strings;
}

QVariantList myQQuickView::getKeydefine(QVariant matrixId)
{
    QSettings *profile = currentProfileSettings();
    // With no current profile the result is an empty list, not an error.
    if (!profile)
        return {};
    return ProfileStore(*profile).keyDefine(m_kbLayoutType, matrixId.toString());
}

QVariantList myQQuickView::getKeydefines(int count)
{
    // The page asks for its whole matrix at once; a count from a document is kept to what a
    // keyboard can have.
    count = qBound(0, count, 256);
    // Fetched once for the whole loop. If it is null, the result still has count entries, each an
    // empty list, so a position remains the matrix id.
    QSettings *profile = currentProfileSettings();
    QVariantList pairs;
    pairs.reserve(count);
    // Each key definition is wrapped in a QVariant so that it is appended as one nested element; a
    // bare QVariantList would be joined on flat and positions would no longer match ids.
    for (int i = 0; i < count; ++i)
        pairs.append(QVariant(
            profile ? ProfileStore(*profile).keyDefine(m_kbLayoutType, QString::number(i)) : QVariantList()));
    return pairs;
}
