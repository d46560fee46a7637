// SPDX-License-Identifier: GPL-3.0-or-later
// Step lines (one per input line) through the encoder and the block builder.
#include "fuzzinput.h"
#include "macrocodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = QString::fromUtf8(FuzzInput::bytes(data, size)).split(QLatin1Char('\n'));
    static const MacroCodec::KeyNameMap keys { { QStringLiteral("A"), 0x04 }, { QStringLiteral("B"), 0x05 },
        { QStringLiteral("MS-L"), 0xF0 }, { QStringLiteral("NONE"), 0 } };
    const QList<uchar> encoding = MacroCodec::encode(lines, keys);
    FuzzInput::require(encoding.size() >= 4 && encoding.size() % 2 == 0);
    FuzzInput::require(encoding.at(0) == 0x00 && encoding.at(1) == 0x01);
    FuzzInput::require(encoding.at(encoding.size() - 2) == 0 && encoding.last() == 0);
    // At most two words per line.
    FuzzInput::require(encoding.size() <= 4 + 4 * lines.size());
    const MacroCodec::Block block = MacroCodec::block(encoding);
    for (int k = 0; k < MacroCodec::blockSize; ++k)
        FuzzInput::require(block[size_t(k)] == (k < encoding.size() ? encoding.at(k ^ 1) : 0));
    return 0;
}
