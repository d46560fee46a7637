// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

// Step lines and the byte form the keyboard plays. A step line is a value followed by a
// 10-character marker; the encoding is a list of 16-bit words, high byte first.
namespace MacroCodec {

inline constexpr int markerLength = 10;
inline constexpr int blockSize = 128;

QString pressMarker();
QString releaseMarker();
QString delayMarker();

using KeyNameMap = QMap<QString, quint8>;
using Block = std::array<uchar, blockSize>;

// Start word, one word per encodable key step, two per non-zero pause, end word. Keys the map does
// not hold (or maps to 0) and lines without a known marker are dropped.
QList<uchar> encode(const QStringList &lines, const KeyNameMap &keyNames);

// The 128-byte data block: each byte pair of the encoding swapped, zero-filled, cut at 128 bytes.
Block block(const QList<uchar> &encoding);

inline bool fitsBlock(const QList<uchar> &encoding)
{
    return encoding.size() <= blockSize;
}

} // namespace MacroCodec
