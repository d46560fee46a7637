// SPDX-License-Identifier: GPL-3.0-or-later
#include "macroexchange.h"

#include "fileguard.h"
#include "filereplacer.h"

#include <QDebug>
#include <QFileInfo>

namespace MacroExchange {

namespace {

bool copyWhole(const QString &source, const QString &target, const QString &insideDirectory)
{
    const FileReplacer::Result copied
        = FileReplacer::replaceWithCopy(source, FileGuard::settingsFileBytes, target, insideDirectory);
    if (!copied)
        qWarning().noquote() << "macro copy refused:" << copied.error;
    return copied.ok;
}

} // namespace

bool importInto(const QString &macroFile, const QString &exchangeFile)
{
    const QFileInfo macro(macroFile);
    return macro.isFile() && copyWhole(exchangeFile, macroFile, macro.absolutePath());
}

bool exportTo(const QString &macroFile, const QString &exchangeFile)
{
    return copyWhole(macroFile, exchangeFile, QString());
}

} // namespace MacroExchange
