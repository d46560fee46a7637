// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QVariantMap>

// The language files "lang_" + LLLCCC + ".ini" of one directory: LLL and CCC are the language and
// country numbers of Qt 5's QLocale numbering.
class LanguageCatalog {
public:
    struct Texts {
        QStringList strings; // font family, then UI strings 1 ... n
        QStringList messages; // "msg/0" ... "msg/3"
    };

    explicit LanguageCatalog(const QString &directory);

    // Display name -> language code, ordered by display name; a repeated name keeps the later file.
    QVariantMap languages() const;
    // A code that is not a plain six-character file name part reads as a missing file.
    Texts load(const QString &code) const;

    // "ENGLISH", "CHINESE (Simp)", "CHINESE (Trad)", "ENGLISH (UNITED STATES)".
    static QString displayName(int language, int country);
    static bool isPlainCode(const QString &code);

private:
    QString m_directory;
};
