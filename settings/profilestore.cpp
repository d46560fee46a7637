// SPDX-License-Identifier: GPL-3.0-or-later
#include "profilestore.h"

#include "settingsvalues.h"
#include "settingswrite.h"

#include <QSettings>

namespace {
const QString ledTypeKey = QStringLiteral("color/ledType");
const QString colorsKey = QStringLiteral("color/color");

QString pictureKey(int index)
{
    return QStringLiteral("userPicture/") + QString::number(index);
}

// Layout 1 and matrix id "5" give "keydefine1/5", which is key 5 in the section [keydefine1] of
// the file.
QString keyDefineKey(quint8 layout, const QString &matrixId)
{
    return QStringLiteral("keydefine") + QString::number(layout) + QLatin1Char('/') + matrixId;
}
} // namespace

// Only a reference is kept, so the settings object must outlive the store. Getters read through
// it, while setters hand its file name to SettingsWrite::storeNow, which writes through an object
// of its own.
ProfileStore::ProfileStore(QSettings &settings)
    : m_settings(settings)
{
}

bool ProfileStore::setLedType(const QVariantList &ledType)
{
    return SettingsWrite::storeNow(m_settings.fileName(), { { ledTypeKey, ledType } });
}

QVariantList ProfileStore::ledType() const
{
    return SettingsValues::toList(m_settings.value(ledTypeKey));
}

bool ProfileStore::setColors(const QVariantList &colors)
{
    return SettingsWrite::storeNow(m_settings.fileName(), { { colorsKey, colors } });
}

QVariantList ProfileStore::colors() const
{
    return SettingsValues::toList(m_settings.value(colorsKey));
}

bool ProfileStore::setUserPicture(int index, const QVariantList &picture)
{
    return SettingsWrite::storeNow(m_settings.fileName(), { { pictureKey(index), picture } });
}

QVariantList ProfileStore::userPicture(int index) const
{
    // Nothing is cut or filled up: 511 or 513 stored values give the zeros too. A stored blank
    // picture looks the same as a missing one here; hasUserPicture() tells them apart.
    const QVariantList stored = SettingsValues::toList(m_settings.value(pictureKey(index)));
    if (stored.size() == pictureLength)
        return stored;
    return QVariantList(pictureLength, 0);
}

bool ProfileStore::hasUserPicture(int index) const
{
    return SettingsValues::toList(m_settings.value(pictureKey(index))).size() == pictureLength;
}

bool ProfileStore::setKeyMatrix(quint8 layout, const QVariantList &matrix)
{
    SettingsWrite::Values pairs;
    // The pairs are collected first, so the whole matrix is one write that is kept or undone
    // together. Both halves of a pair must be there: of 5 elements, i = 0 and i = 1 are stored and
    // element 4 is dropped. Elements from 256 on are ignored.
    for (int i = 0; 2 * i + 1 < matrix.size() && i < 128; ++i)
        pairs.append({ keyDefineKey(layout, QString::number(i)),
            QVariantList { matrix.at(2 * i), matrix.at(2 * i + 1) } });
    return SettingsWrite::storeNow(m_settings.fileName(), pairs);
}

QVariantList ProfileStore::keyDefine(quint8 layout, const QString &matrixId) const
{
    // The default 0 is not a list, so toList() turns a missing key into an empty one.
    return SettingsValues::toList(m_settings.value(keyDefineKey(layout, matrixId), 0));
}

QVariantList ProfileStore::keyMatrix(quint8 layout) const
{
    // Whole or not at all: a key without its two values would be sent as a made-up assignment.
    QVariantList matrix;
    for (int i = 0; i < 128; ++i) {
        const QVariantList pair
            = SettingsValues::toList(m_settings.value(keyDefineKey(layout, QString::number(i))));
        if (pair.size() < 2)
            return QVariantList();
        // List elements read from the file are text, so each is trimmed and parsed; text that is
        // no number gives 0. The mask keeps the low byte: 300 becomes 44 and -1 becomes 255.
        matrix << (pair.at(0).toString().trimmed().toInt() & 0xFF)
               << (pair.at(1).toString().trimmed().toInt() & 0xFF);
    }
    return matrix;
}

bool ProfileStore::setReportRate(int rate)
{
    return SettingsWrite::storeNow(
        m_settings.fileName(), { { QStringLiteral("sensor/reportRate_Q6"), rate } });
}

bool ProfileStore::setLighting(const QVariantList &ledType, const QVariantList &colors)
{
    // One write of the file for both: each write waits for the disk.
    SettingsWrite::Values pairs;
    if (!ledType.isEmpty())
        pairs.append({ ledTypeKey, ledType });
    if (!colors.isEmpty())
        pairs.append({ colorsKey, colors });
    // Two empty lists leave nothing to write, which counts as success and does not touch the file.
    return pairs.isEmpty() || SettingsWrite::storeNow(m_settings.fileName(), pairs);
}
