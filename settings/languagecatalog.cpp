// SPDX-License-Identifier: GPL-3.0-or-later
#include "languagecatalog.h"
#include "settingslog.h"

#include "legacylocalenames.h"
#include "settingsfilecheck.h"

#include <QDebug>
#include <QDir>
#include <QSettings>

namespace {
constexpr int codeLength = 6;
// displayName() gives these two countries a writing-style suffix in place of the country name.
constexpr int chinaCountry = 44;
constexpr int taiwanCountry = 208;
// A corrupt count must not make the table unbounded; the UI reads 114 strings.
constexpr int maxStrings = 4096;

// Text that is not a number gives 0, which displayName() takes as no country when it stands in the
// country part.
int decimalOrZero(const QString &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    return ok ? value : 0;
}
} // namespace

LanguageCatalog::LanguageCatalog(const QString &directory)
    : m_directory(directory)
{
}

// The country alone picks the suffix, whatever the language is: 44 gives " (Simp)", 208 gives "
// (Trad)", 0 gives none, and other numbers give the country's name in capitals.
QString LanguageCatalog::displayName(int language, int country)
{
    QString name = LegacyLocaleNames::languageName(language).toUpper();
    if (country == chinaCountry)
        name += QStringLiteral(" (Simp)");
    else if (country == taiwanCountry)
        name += QStringLiteral(" (Trad)");
    else if (country != 0)
        name += QStringLiteral(" (") + LegacyLocaleNames::countryName(country).toUpper() + QLatin1Char(')');
    return name;
}

// load() puts the code into a file path, so separators and ".." must not get through, or the path
// could leave the language directory. Digits are not required: "abcdef" passes.
bool LanguageCatalog::isPlainCode(const QString &code)
{
    if (code.size() != codeLength || code.contains(QStringLiteral("..")))
        return false;
    for (QChar c : code) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull() || !c.isPrint())
            return false;
    }
    return true;
}

QVariantMap LanguageCatalog::languages() const
{
    // "lang_*.ini", picked by hand: a name filter would compile a regular expression.
    QStringList files = QDir(m_directory).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Removing entries keeps the sorted order of the list, and that order decides which file is
    // the later one when two share a display name.
    files.removeIf([](const QString &file) {
        return !file.startsWith(QLatin1String("lang_"), Qt::CaseInsensitive)
            || !file.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
    });
    QVariantMap map;
    for (const QString &file : files) {
        // The prefix "lang_" is five characters long, so "lang_031225.ini" gives the code
        // "031225", read below as language 31 and country 225.
        const QString code = file.mid(5, codeLength);
        map.insert(displayName(decimalOrZero(code.left(3)), decimalOrZero(code.mid(3, 3))), code);
    }
    return map;
}

LanguageCatalog::Texts LanguageCatalog::load(const QString &code) const
{
    Texts texts;
    const QString path = m_directory + QStringLiteral("/lang_") + code + QStringLiteral(".ini");
    // The path above is only text so far; no file is looked at unless the code passes this test.
    const bool plain = isPlainCode(code);
    if (!plain)
        qCWarning(settingsLog) << "language code" << code << "is not a language file name; no texts loaded";
    if (!plain || !SettingsFileCheck::isReadable(path)) {
        // The result keeps the shape of a loaded file, with an empty font family at index 0 and
        // four empty messages, so those indexes exist in either case.
        texts.strings.append(QString());
        for (int i = 0; i < 4; ++i)
            texts.messages.append(QString());
        return texts;
    }
    const QSettings file(path, QSettings::IniFormat);
    texts.strings.append(file.value(QStringLiteral("font/family")).toString());
    int count = file.value(QStringLiteral("font/total"), 0).toInt();
    if (count > maxStrings) {
        qCWarning(settingsLog) << "language" << code << "declares" << count << "strings; reading the first"
                               << maxStrings;
        count = maxStrings;
    }
    // Counting starts at 1 because index 0 holds the font family, so strings[k] is the text stored
    // under "strings/k". A missing number adds an empty text, which keeps the later ones at their
    // own index.
    for (int k = 1; k <= count; ++k)
        texts.strings.append(SettingsFileCheck::capped(
            file.value(QStringLiteral("strings/") + QString::number(k)).toString()));
    // The number of messages is fixed and does not depend on "font/total"; a missing one becomes
    // an empty text.
    for (int i = 0; i < 4; ++i)
        texts.messages.append(
            SettingsFileCheck::capped(file.value(QStringLiteral("msg/") + QString::number(i)).toString()));
    return texts;
}
