// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual keyboard's state file loader: any content loads, and what it loads survives a save.
#include "fuzzinput.h"
#include "keyboardmemory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = FuzzInput::writeScratch(FuzzInput::bytes(data, size), QStringLiteral("state.ini"));
    QString problems;
    const KeyboardMemory loaded = loadKeyboardMemory(file, &problems);
    FuzzInput::require(loaded.profile < KeyboardMemory::ProfileCount);
    const QString again = FuzzInput::writeScratch(QByteArray(), QStringLiteral("again.ini"));
    FuzzInput::require(saveKeyboardMemory(again, loaded));
    FuzzInput::require(loadKeyboardMemory(again) == loaded);
    return 0;
}
