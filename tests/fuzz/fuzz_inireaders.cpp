// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of the settings files (hardware definition, key codes, language, configuration,
// macro) on any file content.
#include "appconfigstore.h"
#include "fuzzinput.h"
#include "hardwaredefinition.h"
#include "keycodetable.h"
#include "languagecatalog.h"
#include "macrolibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

// Gives the same fuzzed content to each settings reader in turn and aborts when a result breaks
// its size rule. The hardware, key code and configuration readers open one scratch file; the
// language and macro readers find copies of it in a folder beside it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content = FuzzInput::bytes(data, size);
    const QString file = FuzzInput::writeScratch(content, QStringLiteral("settings.bin"));

    const QVariantList hw = HardwareDefinition::load(file, 0);
    // Two leading entries, then groups of six: sizes 2, 8 and 14 pass, 7 does not.
    FuzzInput::require(hw.size() >= 2 && (hw.size() - 2) % 6 == 0);

    const KeyCodeTable table(file);
    const QVariantList names = table.names();
    const QVariantList codes = table.codes();
    // The lists may differ in length: three names and two codes allow at most two entries.
    FuzzInput::require(KeyCodeTable::nameMap(names, codes).size() <= qMin(names.size(), codes.size()));

    QSettings config(file, QSettings::IniFormat);
    FuzzInput::require(AppConfigStore::load(config).size() <= 4096);

    // Language and macro readers take a directory and a name.
    const QString dir = QFileInfo(file).absolutePath() + QStringLiteral("/tree");
    QDir().mkpath(dir);
    const QString language = dir + QStringLiteral("/lang_031000.ini");
    const QString macro = dir + QStringLiteral("/m.bin");
    for (const QString &path : { language, macro }) {
        QFile::remove(path);
        QFile out(path);
        // The file object closes at the end of each pass, so the content is on disk before the
        // readers open it.
        FuzzInput::require(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
    }
    const LanguageCatalog::Texts texts = LanguageCatalog(dir).load(QStringLiteral("031000"));
    FuzzInput::require(texts.messages.size() == 4 && !texts.strings.isEmpty());
    const MacroLibrary library(dir);
    FuzzInput::require(library.loadSteps(QStringLiteral("m")).size() <= MacroLibrary::maxSteps);
    const QVariantList slotAndRepeat = library.loadConfig(QStringLiteral("m"));
    FuzzInput::require(slotAndRepeat.isEmpty() || slotAndRepeat.size() == 2);
    return 0;
}
