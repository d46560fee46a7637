// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicepayloads.h"

namespace {
// Keeps the low 8 bits, so 255 stays 255 and 256 becomes 0; a value that does not convert to an
// integer gives 0.
char rawByte(const QVariant &value)
{
    return char(quint8(value.toInt()));
}

// Integer division drops the remainder: 255 becomes 63, which colorsFromDevice() turns back into
// 252, not 255.
char deviceComponent(const QVariant &value)
{
    return char(quint8(value.toInt() / 4));
}
} // namespace

QByteArray DevicePayloads::sevenColorBlock(const QVariantList &colors)
{
    QByteArray block(sevenColorBlockLength, '\0');
    for (int k = 0; k < colorListLength && k < colors.size(); ++k)
        block[k] = deviceComponent(colors.at(k));
    return block;
}

QVariantList DevicePayloads::colorsFromDevice(const QByteArray &block)
{
    QVariantList colors;
    // Plain char may be signed, so the cast keeps a byte above 127 from turning negative before it
    // is multiplied.
    for (int k = 0; k < colorListLength && k < block.size(); ++k)
        colors.append(int(quint8(block.at(k))) * 4);
    return colors;
}

QList<QByteArray> DevicePayloads::picturePlanes(const QVariantList &picture)
{
    QList<QByteArray> planes(4, QByteArray(planeLength, '\0'));
    // Four consecutive values make one entry: for i = 2, item 8 goes to plane 0 and items 9 to 11
    // to planes 1 to 3. An incomplete last group is skipped and its entry stays zero.
    for (int i = 0; i < planeLength && 4 * i + 3 < picture.size(); ++i) {
        planes[0][i] = rawByte(picture.at(4 * i));
        for (int c = 1; c < 4; ++c)
            planes[c][i] = deviceComponent(picture.at(4 * i + c));
    }
    return planes;
}

QByteArray DevicePayloads::keyMatrix(const QVariantList &matrix)
{
    QByteArray bytes(keyMatrixLength, '\0');
    for (int k = 0; k < keyMatrixLength && k < matrix.size(); ++k)
        bytes[k] = rawByte(matrix.at(k));
    return bytes;
}

QString DevicePayloads::firmwareVersionText(quint16 version)
{
    if (version == 0)
        return QStringLiteral("unknown");
    // Pads each byte to two digits, so 0x010A reads "01.0A".
    const auto hex
        = [](int byte) { return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper(); };
    return hex(version >> 8) + QLatin1Char('.') + hex(version & 0xFF);
}
