// SPDX-License-Identifier: GPL-3.0-or-later
// The check an imported profile or macro exchange file passes before it replaces one of ours, and
// what the program then reads from a file the check took: every value the check passed must read
// back with its expected length through the settings library.
#include "fuzzinput.h"
#include "macroexchange.h"
#include "macrolibrary.h"
#include "profileformat.h"
#include "profilestore.h"
#include "settingsvalues.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

bool lengthIs(const QVariantList &list, int length)
{
    return list.isEmpty() || list.size() == length;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content = FuzzInput::bytes(data, size);
    if (ProfileFormat::problem(content).isEmpty()) {
        const QString file = FuzzInput::writeScratch(content, QStringLiteral("import.pf"));
        QSettings settings(file, QSettings::IniFormat);
        const ProfileStore profile(settings);
        FuzzInput::require(lengthIs(profile.ledType(), 7));
        FuzzInput::require(lengthIs(profile.colors(), 21));
        for (int n = 0; n < 5; ++n) {
            const QVariant picture = settings.value(QStringLiteral("userPicture/%1").arg(n));
            FuzzInput::require(lengthIs(SettingsValues::toList(picture), ProfileStore::pictureLength));
        }
        // A key left out reads as nothing (keyDefine's own default stands for an unassigned key).
        for (int i = 0; i < 128; ++i) {
            const QVariant pair = settings.value(QStringLiteral("keydefine0/%1").arg(i));
            FuzzInput::require(lengthIs(SettingsValues::toList(pair), 2));
        }
    }
    if (MacroExchange::problem(content).isEmpty()) {
        const QString file = FuzzInput::writeScratch(content, QStringLiteral("import.mc"));
        const QString dir = QFileInfo(file).absolutePath() + QStringLiteral("/library");
        QDir().mkpath(dir);
        const QString macro = dir + QStringLiteral("/m.bin");
        QFile::remove(macro);
        FuzzInput::require(QFile::copy(file, macro));
        const MacroLibrary library(dir);
        const int total
            = QSettings(macro, QSettings::IniFormat).value(QStringLiteral("config/total")).toInt();
        const QStringList steps = library.loadSteps(QStringLiteral("m"));
        FuzzInput::require(steps.size() == total);
        FuzzInput::require(library.loadConfig(QStringLiteral("m")).size() == 2);
    }
    return 0;
}
