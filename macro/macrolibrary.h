// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <bitset>
#include <utility>

// The macro library: one INI file per macro, "<name>.bin", in one directory. Nothing is cached;
// every call opens, works on and closes the file it names. A name that is not a single plain
// file-name component is treated as a macro that does not exist.
class MacroLibrary {
public:
    static constexpr int noSlot = -1;
    static constexpr int defaultRepeat = 1;
    // A corrupt line count must not make a load run away.
    static constexpr int maxSteps = 65535;

    explicit MacroLibrary(const QString &directory);

    // "Macro. 001" ... "Macro. 999", "Macro. 1000" ...
    static QString defaultName(int number);

    // The file path of a macro, or an empty text when the name is unsafe.
    QString filePath(const QString &name) const;
    bool exists(const QString &name) const;

    // Entries matching "*.bin" (with the extension) that open as macros, sorted by name ignoring case.
    QStringList fileNames() const;

    // One file per slot 0 ... maxMacro-1; files that hold no slot (or a slot already held) go.
    void initialise(int maxMacro);
    // A new unbound macro under the first free default name; empty when it could not be written.
    QString create();
    bool remove(const QString &name);
    void rename(const QString &oldName, const QString &newName);

    // Replaces the step lines; false when the macro does not exist or could not be written.
    bool saveSteps(const QString &name, const QStringList &lines);
    QStringList loadSteps(const QString &name) const;
    // The bound slot, noSlot when unbound or missing.
    int slot(const QString &name) const;
    // [slot, repeat], empty when the macro does not exist.
    QVariantList loadConfig(const QString &name) const;
    // Stores slot and repeat as given (config holds at least two elements) and the device index;
    // false, with the file as it was, when it could not be written.
    bool setConfig(const QString &name, const QVariantList &config, uint deviceIndex);

private:
    // Nothing, not even a directory, is in the way of a new file of this name.
    bool isFree(const QString &name) const;
    bool writeNewFile(const QString &path, int slot) const;
    // (slot, name) of the file to create for each unclaimed slot below maxMacro, in slot order.
    QList<std::pair<int, QString>> defaultNamesForFreeSlots(
        const std::bitset<256> &claimed, int maxMacro) const;

    QString m_directory;
};
