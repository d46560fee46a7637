// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingsvalues.h"

#include <QStringList>

// Brings a settings value into list form by its stored type, so that callers can judge it by size
// alone: the text "7" gives one element, a number or an invalid value none.
QVariantList SettingsValues::toList(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        return value.toList();
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString &s : value.toStringList())
            list.append(s);
        return list;
    }
    case QMetaType::QString:
        return value.toString().isEmpty() ? QVariantList() : QVariantList { value };
    default:
        return {};
    }
}
