// SPDX-License-Identifier: GPL-3.0-or-later
#include "macrolibrary.h"
#include "macrolog.h"

#include "fileguard.h"
#include "settingswrite.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <algorithm>

namespace {

const QString indexKey = QStringLiteral("config/index");
const QString totalKey = QStringLiteral("config/total");
const QString repeatKey = QStringLiteral("config/repeat");
const QString didKey = QStringLiteral("config/did");
const QString stepsGroup = QStringLiteral("macro");
const QString extension = QStringLiteral(".bin");

QString stepKey(int line)
{
    return stepsGroup + QLatin1Char('/') + QString::number(line);
}

// A value that is not a whole number counts as missing: a damaged slot must not read as slot 0.
int intValue(const QSettings &file, const QString &key, int fallback)
{
    bool ok = false;
    const int value = file.value(key).toInt(&ok);
    return ok ? value : fallback;
}

bool isPlainComponent(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

MacroLibrary::MacroLibrary(const QString &directory)
    : m_directory(directory)
{
}

QString MacroLibrary::defaultName(int number)
{
    return QStringLiteral("Macro. %1").arg(number, 3, 10, QLatin1Char('0'));
}

QString MacroLibrary::filePath(const QString &name) const
{
    if (!isPlainComponent(name))
        return {};
    const QString path = m_directory + QLatin1Char('/') + name + extension;
    // The file must sit directly in the library directory once the path is resolved.
    const QString resolved = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(resolved).absolutePath() != QDir::cleanPath(QDir(m_directory).absolutePath()))
        return {};
    return path;
}

bool MacroLibrary::exists(const QString &name) const
{
    // A planted link must not carry a save out of the library, and a huge file must not stall.
    const QString path = filePath(name);
    return !path.isEmpty()
        && FileGuard::status(path, FileGuard::settingsFileBytes) == FileGuard::Status::Regular
        && FileGuard::staysInside(path, m_directory);
}

bool MacroLibrary::isFree(const QString &name) const
{
    // A dangling link counts as taken: writing the new file would create its target.
    const QString path = filePath(name);
    const QFileInfo info(path);
    return !path.isEmpty() && !info.exists() && !info.isSymLink();
}

QStringList MacroLibrary::fileNames() const
{
    // Picked by hand: a name filter would compile a regular expression at every listing.
    QStringList names
        = QDir(m_directory).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    // Every listed macro must open by its name: the extension is matched ignoring case as a name
    // filter would, even where the file system does not ("X.BIN"), and some file names make no
    // usable macro name ("..bin").
    names.removeIf([this](const QString &fileName) {
        return !fileName.endsWith(extension, Qt::CaseInsensitive)
            || !exists(fileName.chopped(extension.size()));
    });
    return names;
}

bool MacroLibrary::writeNewFile(const QString &path, int slot) const
{
    // The settings library would create a missing directory; the library never does.
    if (path.isEmpty() || !QFileInfo(m_directory).isDir())
        return false;
    QSettings file(path, QSettings::IniFormat);
    file.setValue(indexKey, slot);
    file.setValue(totalKey, 0);
    file.setValue(repeatKey, defaultRepeat);
    file.setValue(didKey, -1);
    return SettingsWrite::syncNow(file) && QFileInfo(path).isFile();
}

void MacroLibrary::initialise(int maxMacro)
{
    std::bitset<256> claimed;
    QStringList removals;
    for (const QString &fileName : fileNames()) {
        const QString path = m_directory + QLatin1Char('/') + fileName;
        const int index = intValue(QSettings(path, QSettings::IniFormat), indexKey, noSlot);
        if (index >= 0 && index < maxMacro && index < int(claimed.size()) && !claimed[index])
            claimed[index] = true;
        else
            removals.append(path);
    }
    for (const QString &path : removals) {
        qCDebug(macroLog).noquote() << QStringLiteral("REMOVE: \"%1\"").arg(path);
        QFile::remove(path);
    }
    for (const auto &[slot, name] : defaultNamesForFreeSlots(claimed, maxMacro))
        writeNewFile(filePath(name), slot);
}

QList<std::pair<int, QString>> MacroLibrary::defaultNamesForFreeSlots(
    const std::bitset<256> &claimed, int maxMacro) const
{
    const int slots = qMin(maxMacro, int(claimed.size()));
    QList<std::pair<int, QString>> names;
    QSet<QString> taken;
    QList<int> displaced;
    for (int slot = 0; slot < slots; ++slot) {
        if (claimed[slot])
            continue;
        const QString name = defaultName(slot + 1);
        if (!isFree(name)) {
            displaced.append(slot);
        } else {
            names.append({ slot, name });
            taken.insert(name);
        }
    }
    // A default name that belongs to a macro bound elsewhere stays with it; the slot's new file
    // takes the next default name that is neither on disk nor given to another slot.
    for (int slot : displaced) {
        int number = slot + 2;
        while (!isFree(defaultName(number)) || taken.contains(defaultName(number)))
            ++number;
        names.append({ slot, defaultName(number) });
        taken.insert(defaultName(number));
    }
    std::sort(names.begin(), names.end());
    return names;
}

QString MacroLibrary::create()
{
    int number = 1;
    while (!isFree(defaultName(number)))
        ++number;
    const QString name = defaultName(number);
    return writeNewFile(filePath(name), noSlot) ? name : QString();
}

bool MacroLibrary::remove(const QString &name)
{
    return exists(name) && QFile::remove(filePath(name));
}

void MacroLibrary::rename(const QString &oldName, const QString &newName)
{
    const QString from = filePath(oldName);
    const QString to = filePath(newName);
    if (!exists(oldName) || !isFree(newName))
        return;
    QFile::rename(from, to);
}

bool MacroLibrary::saveSteps(const QString &name, const QStringList &lines)
{
    if (!exists(name))
        return false;
    QSettings file(filePath(name), QSettings::IniFormat);
    const QVariant oldTotal = file.value(totalKey);
    file.beginGroup(stepsGroup);
    QList<std::pair<QString, QVariant>> oldLines;
    for (const QString &key : file.childKeys())
        oldLines.append({ key, file.value(key) });
    file.endGroup();
    file.remove(stepsGroup);
    file.setValue(totalKey, lines.size());
    for (int i = 0; i < lines.size(); ++i)
        file.setValue(stepKey(i), lines.at(i));
    // A format error only says the old content was odd; the new lines are written all the same.
    if (SettingsWrite::syncNow(file))
        return true;
    // Settings objects on one path share what they hold: unless the old lines are put back, every
    // later read in this run would see lines the disk never got.
    file.remove(stepsGroup);
    for (const auto &[key, value] : oldLines)
        file.setValue(stepsGroup + QLatin1Char('/') + key, value);
    if (oldTotal.isValid())
        file.setValue(totalKey, oldTotal);
    else
        file.remove(totalKey);
    return false;
}

QStringList MacroLibrary::loadSteps(const QString &name) const
{
    if (!exists(name))
        return {};
    QSettings file(filePath(name), QSettings::IniFormat);
    const int total = qMin(intValue(file, totalKey, 0), maxSteps);
    QStringList lines;
    for (int i = 0; i < total; ++i)
        lines.append(file.value(stepKey(i), QStringLiteral("0")).toString());
    return lines;
}

int MacroLibrary::slot(const QString &name) const
{
    if (!exists(name))
        return noSlot;
    return intValue(QSettings(filePath(name), QSettings::IniFormat), indexKey, noSlot);
}

QVariantList MacroLibrary::loadConfig(const QString &name) const
{
    if (!exists(name))
        return {};
    QSettings file(filePath(name), QSettings::IniFormat);
    return { intValue(file, indexKey, noSlot), intValue(file, repeatKey, defaultRepeat) };
}

bool MacroLibrary::setConfig(const QString &name, const QVariantList &config, uint deviceIndex)
{
    if (!exists(name) || config.size() < 2)
        return false;
    return SettingsWrite::storeNow(
        filePath(name), { { indexKey, config.at(0) }, { repeatKey, config.at(1) }, { didKey, deviceIndex } });
}
