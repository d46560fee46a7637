// SPDX-License-Identifier: GPL-3.0-or-later
#include "profilestore.h"

#include "settingsvalues.h"

#include <QSettings>

namespace {
const QString ledTypeKey = QStringLiteral("color/ledType");
const QString colorsKey = QStringLiteral("color/color");

QString pictureKey(int index)
{
    return QStringLiteral("userPicture/") + QString::number(index);
}

QString keyDefineKey(quint8 layout, const QString &matrixId)
{
    return QStringLiteral("keydefine") + QString::number(layout) + QLatin1Char('/') + matrixId;
}
} // namespace

ProfileStore::ProfileStore(QSettings &settings)
    : m_settings(settings)
{
}

void ProfileStore::setLedType(const QVariantList &ledType)
{
    m_settings.setValue(ledTypeKey, ledType);
}

QVariantList ProfileStore::ledType() const
{
    return SettingsValues::toList(m_settings.value(ledTypeKey));
}

void ProfileStore::setColors(const QVariantList &colors)
{
    m_settings.setValue(colorsKey, colors);
}

QVariantList ProfileStore::colors() const
{
    return SettingsValues::toList(m_settings.value(colorsKey));
}

void ProfileStore::setUserPicture(int index, const QVariantList &picture)
{
    m_settings.setValue(pictureKey(index), picture);
}

QVariantList ProfileStore::userPicture(int index) const
{
    const QVariantList stored = SettingsValues::toList(m_settings.value(pictureKey(index)));
    if (stored.size() == pictureLength)
        return stored;
    return QVariantList(pictureLength, 0);
}

bool ProfileStore::hasUserPicture(int index) const
{
    return SettingsValues::toList(m_settings.value(pictureKey(index))).size() == pictureLength;
}

void ProfileStore::setKeyMatrix(quint8 layout, const QVariantList &matrix)
{
    for (int i = 0; 2 * i + 1 < matrix.size() && i < 128; ++i)
        m_settings.setValue(keyDefineKey(layout, QString::number(i)),
            QVariantList { matrix.at(2 * i), matrix.at(2 * i + 1) });
}

QVariantList ProfileStore::keyDefine(quint8 layout, const QString &matrixId) const
{
    return SettingsValues::toList(m_settings.value(keyDefineKey(layout, matrixId), 0));
}

QVariantList ProfileStore::keyMatrix(quint8 layout) const
{
    QVariantList matrix;
    bool any = false;
    for (int i = 0; i < 128; ++i) {
        const QString key = keyDefineKey(layout, QString::number(i));
        any = any || m_settings.contains(key);
        const QVariantList pair = SettingsValues::toList(m_settings.value(key));
        matrix << (pair.value(0).toInt() & 0xFF) << (pair.value(1).toInt() & 0xFF);
    }
    return any ? matrix : QVariantList();
}

void ProfileStore::setReportRate(int rate)
{
    m_settings.setValue(QStringLiteral("sensor/reportRate_Q6"), rate);
}
