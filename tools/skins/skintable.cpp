// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the UI's picture table with a plain script engine, so the generator and its test check the
// very file the documents import.
#include "skintable.h"

#include <QFile>
#include <QJSEngine>
#include <QJSValueIterator>
#include <QRegularExpression>
#include <QSet>

// Runs the UI's script in an engine, copies its two globals into plain strings, and compares them
// with the painted pictures in both directions. Failures travel as an error value from
// evaluateUiLibrary and become *error with an empty table in uiSkinTable. The comparison needs no
// engine, and an empty result means that table and pictures agree.
QJSValue evaluateUiLibrary(QJSEngine &engine, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return engine.newErrorObject(QJSValue::GenericError, QStringLiteral("cannot read %1").arg(path));
    // The file is a library of the UI module; its one pragma line means nothing to a plain engine.
    const QString source
        = QString::fromUtf8(file.readAll()).replace(QStringLiteral(".pragma library"), QString());
    return engine.evaluate(source, path);
}

SkinTable uiSkinTable(QString *error)
{
    QJSEngine engine;
    const QJSValue done = evaluateUiLibrary(engine, QStringLiteral(Q5_SKIN_TABLE));
    if (done.isError()) {
        *error = done.toString();
        return {};
    }
    // A script's top-level var declarations become properties of the global object; let or const
    // declarations would not show up here.
    const QJSValue pictures = engine.globalObject().property(QStringLiteral("pictures"));
    const QJSValue patterns = engine.globalObject().property(QStringLiteral("byPattern"));
    // A missing global reads as undefined, which fails these tests instead of passing as an empty
    // table.
    if (!pictures.isObject() || !patterns.isArray()) {
        *error = QStringLiteral("%1 lacks its pictures or byPattern").arg(QStringLiteral(Q5_SKIN_TABLE));
        return {};
    }
    SkinTable table;
    for (QJSValueIterator it(pictures); it.hasNext();) {
        // The iterator starts before the first entry, so next() must come before name() and
        // value().
        it.next();
        table.pictures.insert(it.name(), it.value().toString());
    }
    // Entries are copied as strings, so the table outlives the local engine.
    const int count = patterns.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < count; ++i)
        table.byPattern.append(patterns.property(quint32(i)).toString());
    return table;
}

QStringList tableMismatches(const SkinTable &table, const PictureList &pictures)
{
    QStringList out;
    QSet<QString> painted;
    for (const Picture &p : pictures)
        painted.insert(p.path);

    // Maps each file back to the first name found for it, in key order. If a, b and c share a
    // file, the report pairs a with b and then a with c.
    QMap<QString, QString> nameOf;
    for (auto it = table.pictures.cbegin(); it != table.pictures.cend(); ++it) {
        if (!painted.contains(it.value()))
            out.append(QStringLiteral("%1 (%2) is not painted").arg(it.key(), it.value()));
        if (nameOf.contains(it.value()))
            out.append(QStringLiteral("%1 has two names: %2 and %3")
                           .arg(it.value(), nameOf.value(it.value()), it.key()));
        else
            nameOf.insert(it.value(), it.key());
    }

    QList<QRegularExpression> patterns;
    // The expression is anchored to the whole path and "*" stops at a slash: "model_kb/k*.png"
    // matches "model_kb/k1-0.png" but nothing in a deeper folder.
    for (const QString &pattern : table.byPattern)
        patterns.append(QRegularExpression::fromWildcard(pattern));
    QList<bool> used(patterns.size(), false);
    for (const Picture &p : pictures) {
        bool named = nameOf.contains(p.path);
        // No early exit after a match: every pattern that fits must be marked used, or an
        // overlapping one would be reported as matching nothing.
        for (int i = 0; i < patterns.size(); ++i) {
            if (patterns[i].match(p.path).hasMatch()) {
                used[i] = true;
                named = true;
            }
        }
        if (!named)
            out.append(QStringLiteral("%1 is painted but nothing names it").arg(p.path));
    }
    for (int i = 0; i < patterns.size(); ++i)
        if (!used[i])
            out.append(QStringLiteral("pattern %1 matches no picture").arg(table.byPattern[i]));
    return out;
}
