// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QVariantList>

// Conversions between the UI's value lists and the keyboard's command data. Colour components are
// 0 ... 255 in the UI and 0 ... 63 on the keyboard; raw bytes are the integers cut to 8 bits.
class DevicePayloads {
public:
    static constexpr int colorListLength = 21;
    static constexpr int sevenColorBlockLength = 64;
    static constexpr int keyMatrixLength = 256;
    static constexpr int pictureLength = 512;
    static constexpr int planeLength = 128;

    // The 64-byte block of command 30H: the 21 values divided by 4, then zeros.
    static QByteArray sevenColorBlock(const QVariantList &colors);
    // The colour list of the first 21 bytes of the keyboard's block, each multiplied by 4.
    static QVariantList colorsFromDevice(const QByteArray &block);
    // Planes 0 ... 3 of a user picture: mode bytes, then R, G, B divided by 4.
    static QList<QByteArray> picturePlanes(const QVariantList &picture);
    static QByteArray keyMatrix(const QVariantList &matrix);
    // "01.05" for 0x0105, "unknown" for 0.
    static QString firmwareVersionText(quint16 version);
    // The block's bytes from offset on, as the device commands take them.
    static uchar *bytes(QByteArray &block, int offset = 0)
    {
        return reinterpret_cast<uchar *>(block.data()) + offset;
    }
};
