// SPDX-License-Identifier: GPL-3.0-or-later
#include "macrocodec.h"

namespace MacroCodec {

namespace {

// The high byte of a word tells what the low byte is: a key code after press or release, 0 after a
// pause, whose length follows as a word of its own.
constexpr uchar pressWord = 0x01;
constexpr uchar releaseWord = 0x81;
constexpr uchar pauseWord = 0x7F;
constexpr int unitMs = 10;

void appendWord(QList<uchar> &out, uchar high, uchar low)
{
    out.append(high);
    out.append(low);
}

// A line shorter than a marker is compared whole, so it never matches one.
QString markerOf(const QString &line)
{
    return line.size() < markerLength ? line : line.right(markerLength);
}

QString valueOf(const QString &line)
{
    // The clamp at 0 matters because left() with a negative length returns the whole text; a short
    // line has an empty value instead.
    return line.left(qMax(0, line.size() - markerLength));
}

} // namespace

QString pressMarker()
{
    return QStringLiteral("    [Down]");
}

QString releaseMarker()
{
    return QStringLiteral("      [Up]");
}

QString delayMarker()
{
    return QStringLiteral("   [Delay]");
}

QList<uchar> encode(const QStringList &lines, const KeyNameMap &keyNames)
{
    QList<uchar> out;
    appendWord(out, 0x00, 0x01);
    for (const QString &line : lines) {
        const QString marker = markerOf(line);
        const QString value = valueOf(line);
        if (marker == pressMarker() || marker == releaseMarker()) {
            // A missing key and a key mapped to 0 both give 0 here, and dropping a press leaves
            // its release in place.
            const quint8 code = keyNames.value(value, 0);
            if (code != 0)
                appendWord(out, marker == pressMarker() ? pressWord : releaseWord, code);
        } else if (marker == delayMarker()) {
            // Not a number reads as 0; the pause is dropped then.
            const uint ms = value.toUInt();
            if (ms != 0) {
                // Division rounds down: 65535 ms is 6553 units, 0x1999, stored as 0x19 0x99. 5 ms
                // gives 0 units, yet both words are still written.
                const uint units = ms / unitMs;
                appendWord(out, pauseWord, 0x00);
                appendWord(out, uchar((units / 256) % 256), uchar(units % 256));
            }
        }
    }
    appendWord(out, 0x00, 0x00);
    return out;
}

Block block(const QList<uchar> &encoding)
{
    Block out {};
    const int used = qMin(int(encoding.size()), blockSize);
    for (int k = 0; k < used; ++k) {
        // Flipping the lowest bit pairs 0 with 1 and 2 with 3. In a list of odd length the last
        // byte's partner lies past the end, so 0 stands in for it.
        const int source = k ^ 1;
        out[k] = source < encoding.size() ? encoding.at(source) : 0;
    }
    return out;
}

} // namespace MacroCodec
