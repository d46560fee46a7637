// SPDX-License-Identifier: GPL-3.0-or-later
#include "macroexchange.h"
#include "macrolog.h"

#include "fileguard.h"
#include "initext.h"
#include "macrolibrary.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>

namespace MacroExchange {

namespace {

// Used for the step count and for step numbers, with 0 and maxSteps both allowed; a text too large
// for an int leaves ok false and is refused too.
bool isCount(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 0 && n <= MacroLibrary::maxSteps;
}

} // namespace

QString problem(const QByteArray &content)
{
    QString error;
    const auto entries = IniText::parse(content, &error);
    if (!entries)
        return QStringLiteral("not a macro: ") + error;
    // -1 means that no total has been seen, which keeps a macro with a total of 0 steps valid.
    int total = -1;
    QSet<int> steps;
    for (const IniText::Entry &entry : *entries) {
        if (entry.group == QLatin1String("config")) {
            // The test for a dot refuses a value such as 1.5, whatever isNumber says of it.
            const bool number = IniText::isNumber(entry.value) && !entry.value.contains(QLatin1Char('.'));
            if (entry.key == QLatin1String("total") && !isCount(entry.value))
                return QStringLiteral("not a macro: config/total (line %1) is not a step count")
                    .arg(entry.line);
            if ((entry.key == QLatin1String("index") || entry.key == QLatin1String("repeat")) && !number)
                return QStringLiteral("not a macro: config/%1 (line %2) is not a number")
                    .arg(entry.key)
                    .arg(entry.line);
            // The conversion needs no check of its own, as isCount has passed the value above; if
            // the key comes more than once, the last one counts.
            if (entry.key == QLatin1String("total"))
                total = entry.value.toInt();
        } else if (entry.group == QLatin1String("macro")) {
            if (!isCount(entry.key))
                return QStringLiteral("not a macro: step \"%1\" (line %2) has no number")
                    .arg(entry.key.left(20))
                    .arg(entry.line);
            // A set makes the order of the steps in the file irrelevant and folds repeated numbers
            // into one.
            steps.insert(entry.key.toInt());
        }
    }
    if (total < 0)
        return QStringLiteral("not a macro: it has no config/total");
    // With a total of 3 and steps 0 and 2, the message names step 1 of 3. Steps numbered at or
    // past the total are not looked at.
    for (int i = 0; i < total; ++i) {
        if (!steps.contains(i))
            return QStringLiteral("not a whole macro: step %1 of %2 is missing").arg(i).arg(total);
    }
    return QString();
}

FileReplacer::Copy importInto(const QString &macroFile, const QString &exchangeFile)
{
    // isFile follows links, so a link whose target is gone counts as missing, and the import stops
    // before the exchange file is touched.
    const QFileInfo macro(macroFile);
    if (!macro.isFile())
        return { FileReplacer::Copy::Kind::Refused, macroFile + QStringLiteral(" does not exist") };
    const FileReplacer::Copy copied = FileReplacer::copy(
        exchangeFile, FileGuard::settingsFileBytes, macroFile, macro.absolutePath(), &problem);
    // The reason goes to the log and also back to the caller inside the returned value.
    if (!copied.ok())
        qCWarning(macroLog).noquote() << "macro import refused:" << copied.reason;
    return copied;
}

FileReplacer::Copy exportTo(const QString &macroFile, const QString &exchangeFile)
{
    const FileReplacer::Copy copied
        = FileReplacer::copyOwn(macroFile, FileGuard::settingsFileBytes, exchangeFile);
    if (!copied.ok())
        qCWarning(macroLog).noquote() << "macro export failed:" << copied.reason;
    return copied;
}

} // namespace MacroExchange
