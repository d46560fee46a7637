// SPDX-License-Identifier: GPL-3.0-or-later
// The macro slots: library files, encoding and upload, exchange files.
#include "myqquickview.h"

#include "hid_thread.h"
#include "macrocodec.h"
#include "macroexchange.h"
#include "macrolibrary.h"
#include "userdialogs.h"

#include <QStandardPaths>

namespace {

// A new library object is built on each call, so the view keeps no macro state of its own between
// calls, and each slot below works from the current macro directory.
MacroLibrary library(const DataPaths &paths)
{
    return MacroLibrary(paths.macroDirectory());
}

const QString exchangeFilter = QStringLiteral("Macro(*.mc)");

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace

// The answer arrives in a callback, so the name is turned into a QString first and captured by
// value. Nothing is emitted on a cancelled dialog or a macro that no longer exists; otherwise
// macroFileFinished reports the outcome, with the picked path on success and the reason on
// failure.
void myQQuickView::loadMacroIniFromFile(QVariant name)
{
    const QString macro = name.toString();
    m_dialogs->openFileName(window(), QStringLiteral("Open File"), desktopFolder(), exchangeFilter,
        [this, macro](const QString &picked) {
            if (picked.isEmpty())
                return;
            // Looked up after the dialog: the macro may have been deleted while it was open.
            const MacroLibrary macros = library(m_paths);
            if (!macros.exists(macro))
                return;
            const FileReplacer::Copy imported = MacroExchange::importInto(macros.filePath(macro), picked);
            Q_EMIT macroFileFinished(macro, QStringLiteral("load"), imported.word("loaded"),
                imported.ok() ? picked : imported.reason);
        });
}

void myQQuickView::saveMacroIniToFile(QVariant name)
{
    const QString macro = name.toString();
    // Tested before the dialog: an unknown name opens nothing and emits no signal.
    if (!library(m_paths).exists(macro))
        return;
    m_dialogs->saveFileName(window(), QStringLiteral("Save File"), desktopFolder(),
        macro + QStringLiteral(".mc"), exchangeFilter, [this, macro](const QString &picked) {
            if (picked.isEmpty())
                return;
            const MacroLibrary macros = library(m_paths);
            const FileReplacer::Copy exported = MacroExchange::exportTo(macros.filePath(macro), picked);
            Q_EMIT macroFileFinished(macro, QStringLiteral("save"), exported.word("saved"),
                exported.ok() ? picked : exported.reason);
        });
}

void myQQuickView::renameMacroIniFile(QVariant oldName, QVariant newName)
{
    library(m_paths).rename(oldName.toString(), newName.toString());
}

void myQQuickView::initMacroIni(uchar maxMacro)
{
    library(m_paths).initialise(maxMacro);
}

// An empty name from the library becomes an invalid QVariant, so the caller can tell failure from
// a created macro.
QVariant myQQuickView::createMacroIni()
{
    const QString name = library(m_paths).create();
    return name.isEmpty() ? QVariant() : QVariant(name);
}

QVariant myQQuickView::deleteMacroIni(QVariant name)
{
    return library(m_paths).remove(name.toString());
}

QStringList myQQuickView::getMacroIniNames()
{
    return library(m_paths).fileNames();
}

QVariant myQQuickView::saveMacroIni(QVariant name, QStringList macros)
{
    MacroLibrary lib = library(m_paths);
    if (!lib.saveSteps(name.toString(), macros))
        return false;
    const int slot = lib.slot(name.toString());
    // The keyboard keeps a copy of the macros bound to slots 0 to 16.
    if (slot >= 0 && slot <= 16)
        uploadMacro(uchar(slot), macros);
    // True means the steps were saved to the file; it says nothing about the upload.
    return true;
}

QStringList myQQuickView::loadMacroIni(QVariant name)
{
    return library(m_paths).loadSteps(name.toString());
}

QVariantList myQQuickView::loadMacroIniConfig(QVariant name)
{
    return library(m_paths).loadConfig(name.toString());
}

void myQQuickView::setMacroIniConfig(QVariant name, QVariantList config)
{
    // Device index 0 stands in when there is no HID thread.
    library(m_paths).setConfig(name.toString(), config, m_hid ? m_hid->currentDeviceIndex() : 0);
}

QList<uchar> myQQuickView::macroIncode(QStringList macros)
{
    return MacroCodec::encode(macros, m_keyNameMap);
}

void myQQuickView::ui_10H_SetMacroKey(QVariant macroId, QVariant name)
{
    // The mask keeps the low byte of the id, so 258 addresses slot 2.
    uploadMacro(uchar(macroId.toInt() & 0xFF), loadMacroIni(name));
}

void myQQuickView::uploadMacro(uchar slot, const QStringList &lines)
{
    const QList<uchar> encoding = macroIncode(lines);
    // Too long for the keyboard: the user is told, and the first 128 bytes go out.
    if (!MacroCodec::fitsBlock(encoding))
        m_dialogs->warning(nullptr, m_messageTexts.value(0), m_messageTexts.value(1));
    // Tested after the length check, so the warning appears even without a HID thread.
    if (!m_hid)
        return;
    // Slots from MacroSlots up go out directly and are not marked as unsent when no keyboard is
    // reachable.
    if (slot >= UnsentParts::MacroSlots) {
        sendMacroBlock(slot, lines);
        return;
    }
    // Without a keyboard the macro waits, sent from its file when the keyboard is back.
    sendPart(UnsentParts::Keyboard, UnsentParts::macroSlot(slot), [&] { sendMacroBlock(slot, lines); });
}

// Encodes the lines itself because sendUnsent also calls it, with steps read from the file. That
// route skips the length warning in uploadMacro.
void myQQuickView::sendMacroBlock(uchar slot, const QStringList &lines)
{
    MacroCodec::Block block = MacroCodec::block(macroIncode(lines));
    m_hid->hid_10H_SetMacroKey(slot, block.data());
}

// Scans the files in listed order and returns the first macro bound to the slot. An empty result
// means none is bound, and sendUnsent then skips the slot.
QString myQQuickView::macroBoundTo(int slot) const
{
    const MacroLibrary macros = library(m_paths);
    for (const QString &file : macros.fileNames()) {
        // Drops the four-character extension: "abc.bin" gives "abc", the form slot() is asked
        // with.
        const QString name = file.chopped(4); // ".bin"
        if (macros.slot(name) == slot)
            return name;
    }
    return QString();
}
