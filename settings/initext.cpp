// SPDX-License-Identifier: GPL-3.0-or-later
#include "initext.h"

#include <QRegularExpression>

namespace IniText {

namespace {

// Control bytes other than newline, carriage return and tab mark the content as binary. Bytes from
// 0x80 up pass here, because UTF-8 text uses them; parse() checks their validity when it decodes.
bool isBinary(const QByteArray &text)
{
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative, compare below 0x20 and make
        // accented text look binary.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\n' && u != '\r' && u != '\t')
            return true;
    }
    return false;
}

// The settings library decodes "%XX", "\\" and "/" in names into other keys; the files it writes
// for us have plain names only, and a name it would read as another key must not slip past.
bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return plain.match(name).hasMatch();
}

} // namespace

// The tests on raw bytes come first, then decoding, then the lines one by one. The first failure
// ends the parse, so a caller gets the full list or none of it, and `error` is written only on
// failure.
std::optional<QList<Entry>> parse(const QByteArray &text, QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<QList<Entry>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (text.trimmed().isEmpty())
        return fail(QStringLiteral("it is empty"));
    if (isBinary(text))
        return fail(QStringLiteral("it is not a text file"));
    QByteArray body = text;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    const QString decoded = QString::fromUtf8(body);
    // fromUtf8() does not fail on invalid bytes but puts this character in their place. A file
    // that really contains U+FFFD is therefore refused too.
    if (decoded.contains(QChar::ReplacementCharacter))
        return fail(QStringLiteral("it is not UTF-8 text"));
    QList<Entry> entries;
    QString group = QStringLiteral("General");
    // The settings library ends a line at a carriage return too: a stray one inside a value cuts it.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // The pattern tries "\r\n" first, so such a pair counts as one line end and i + 1 stays the
    // right line number for messages.
    const QStringList lines = decoded.split(lineEnd);
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // An empty "[]" fails the size test and is refused below, as it has no equals sign.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) && line.size() > 2) {
            group = line.mid(1, line.size() - 2);
            if (!isPlainName(group))
                return fail(QStringLiteral("line %1 names a group the settings format would read otherwise")
                                .arg(i + 1));
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // This refuses both a missing equals sign (-1) and an empty key (0). Only the first sign
        // splits the line: "a=b=c" gives key "a" and value "b=c".
        if (equals <= 0)
            return fail(QStringLiteral("line %1 is neither a group nor a setting").arg(i + 1));
        const QString key = line.left(equals).trimmed();
        if (!isPlainName(key))
            return fail(
                QStringLiteral("line %1 names a key the settings format would read otherwise").arg(i + 1));
        entries.append({ group, key, line.mid(equals + 1).trimmed(), i + 1 });
    }
    // Reached with text that has only comments, blank lines or group headings.
    if (entries.isEmpty())
        return fail(QStringLiteral("it holds no settings"));
    return entries;
}

QStringList elements(const QString &value)
{
    // Empty parts are kept so that positions hold: "1,,3" gives three elements, and an empty value
    // gives one empty element.
    QStringList result = value.split(QLatin1Char(','));
    for (QString &element : result)
        element = element.trimmed();
    return result;
}

bool isEmptyValue(const QString &value)
{
    return value == QLatin1String("@Invalid()");
}

bool isNumber(const QString &text)
{
    // "-12.5" matches, while "+5", ".5" and "1e3" do not. The digit limit bounds the length and
    // not the value: 9999999999 matches but does not fit a 32-bit int.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,10}(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

} // namespace IniText
