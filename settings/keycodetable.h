// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QVariantList>

// The key code table file: parallel lists of key display names and USB usage codes.
class KeyCodeTable {
public:
    explicit KeyCodeTable(const QString &path);

    // Elements as stored (texts); empty when the file or key is missing.
    QVariantList names() const;
    QVariantList codes() const;

    // Name -> usage code over the pairs of both lists (the shorter one decides); a repeated name
    // keeps its last code; a code that is not a decimal number reads as 0.
    static QMap<QString, quint8> nameMap(const QVariantList &names, const QVariantList &codes);

private:
    QVariantList list(const QString &key) const;

    QString m_path;
};
