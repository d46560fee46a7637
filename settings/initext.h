// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A strict reading of a settings file as the settings library writes it, for files from outside
// that must be told apart from any other text before they replace one of ours: "[group]" lines,
// "key=value" lines, blank lines and comments, nothing else.
namespace IniText {

struct Entry {
    QString group; // "General" for keys outside any group
    QString key;
    QString value; // as written, outer blanks removed
    int line = 0;
};

// The entries, or nothing with the reason in `error` (binary content, a line that is neither a
// group nor a setting, an empty file).
std::optional<QList<Entry>> parse(const QByteArray &text, QString *error);

// The elements of a list value ("1, 2, 3"), each without its outer blanks.
QStringList elements(const QString &value);

// Whether the value is what the settings library writes for an empty list (a part left out).
bool isEmptyValue(const QString &value);

// A decimal number as the settings library writes one (an integer, or one with a fraction).
bool isNumber(const QString &text);

} // namespace IniText
