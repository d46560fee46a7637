// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariantList>

class QSettings;

// The keys of one profile file: lighting, colours, user pictures, key assignments, report rate.
class ProfileStore {
public:
    static constexpr int pictureLength = 512;

    explicit ProfileStore(QSettings &settings);

    // Each setter writes the file at once; false, with nothing changed, when it cannot be written.
    bool setLedType(const QVariantList &ledType);
    QVariantList ledType() const; // empty when missing
    bool setColors(const QVariantList &colors);
    QVariantList colors() const; // empty when missing
    bool setUserPicture(int index, const QVariantList &picture);
    QVariantList userPicture(int index) const; // 512 zeros unless exactly 512 values are stored
    bool hasUserPicture(int index) const; // exactly 512 values stored
    // "keydefine" + layout + "/" + i = [element 2i, element 2i + 1] for i = 0 ... 127.
    bool setKeyMatrix(quint8 layout, const QVariantList &matrix);
    QVariantList keyDefine(quint8 layout, const QString &matrixId) const; // empty when missing
    // The 256 bytes of the key matrix as the key page reads them (a missing pair or element is 0);
    // empty when the file holds no assignment for the layout at all.
    // All 128 keys of the layout as 256 bytes; empty unless every key holds its two values.
    QVariantList keyMatrix(quint8 layout) const;
    bool setReportRate(int rate);
    // The lighting as the keyboard gave it; an empty list (its read failed) keeps the stored value.
    bool setLighting(const QVariantList &ledType, const QVariantList &colors);

private:
    QSettings &m_settings;
};
