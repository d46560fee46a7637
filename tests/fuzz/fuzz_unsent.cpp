// SPDX-License-Identifier: GPL-3.0-or-later
// setting/unsent.bin, the parts of each profile the keyboard does not hold yet, on any content.
#include "fuzzinput.h"
#include "unsentparts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = FuzzInput::writeScratch(FuzzInput::bytes(data, size), QStringLiteral("unsent.bin"));
    const UnsentParts unsent(file);
    for (int profile = -1; profile <= 10; ++profile)
        FuzzInput::require((unsent.parts(profile) & ~UnsentParts::Whole) == 0);
    return 0;
}
