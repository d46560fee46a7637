// SPDX-License-Identifier: GPL-3.0-or-later
#include "profileformat.h"

#include "initext.h"

#include <QRegularExpression>

namespace ProfileFormat {

namespace {

// How many numbers a known key holds; 0 for a key the program does not read.
int expectedLength(const QString &group, const QString &key)
{
    static const QRegularExpression keydefineGroup(QStringLiteral("^keydefine([0-9]{1,3})$"));
    // No leading zeros and at most three digits: "7" and "127" match, "07" and "1000" do not.
    static const QRegularExpression index(QStringLiteral("^(0|[1-9][0-9]{0,2})$"));
    if (group == QLatin1String("color") && key == QLatin1String("ledType"))
        return 7;
    if (group == QLatin1String("color") && key == QLatin1String("color"))
        return 21;
    if (group == QLatin1String("userPicture") && index.match(key).hasMatch())
        return 512;
    // The pattern lets through numbers up to 999, so the range is cut here: keydefine0/127 must
    // hold a pair, while keydefine0/128 counts as an unknown key.
    if (keydefineGroup.match(group).hasMatch() && index.match(key).hasMatch() && key.toInt() < 128)
        return 2;
    if (group == QLatin1String("sensor") && key == QLatin1String("reportRate_Q6"))
        return 1;
    return 0;
}

QString valueProblem(const IniText::Entry &entry, int length)
{
    const QStringList numbers = IniText::elements(entry.value);
    const QString where = QStringLiteral("%1/%2 (line %3)").arg(entry.group, entry.key).arg(entry.line);
    // The count must match exactly: a color/color with 20 or 22 numbers is refused.
    if (numbers.size() != length)
        return QStringLiteral("%1 holds %2 values instead of %3").arg(where).arg(numbers.size()).arg(length);
    for (const QString &n : numbers) {
        // Only the first 20 characters of the offending text are quoted, so the message stays
        // short whatever the file holds.
        if (!IniText::isNumber(n))
            return QStringLiteral("%1 holds \"%2\", which is not a number").arg(where, n.left(20));
    }
    return QString();
}

} // namespace

QString problem(const QByteArray &content)
{
    QString error;
    const auto entries = IniText::parse(content, &error);
    if (!entries)
        return QStringLiteral("not a profile: ") + error;
    int known = 0;
    for (const IniText::Entry &entry : *entries) {
        const int length = expectedLength(entry.group, entry.key);
        // Unknown keys and empty values are passed over without being counted. A partial profile
        // is therefore accepted, but a file made of nothing else leaves known at 0 and is refused
        // after the loop.
        if (length == 0 || IniText::isEmptyValue(entry.value))
            continue;
        const QString why = valueProblem(entry, length);
        if (!why.isEmpty())
            return QStringLiteral("not a whole profile: ") + why;
        ++known;
    }
    if (known == 0)
        return QStringLiteral("not a profile: it holds no lighting, picture or key settings");
    return QString();
}

} // namespace ProfileFormat
