// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware emulator under any sequence of frames and chunks, as a hostile host would send them.
#include "firmware.h"
#include "fuzzinput.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KeyboardMemory memory = KeyboardMemory::factory();
    Firmware firmware(memory, 64);
    std::vector<unsigned char> out(80);
    size_t at = 0;
    // Each step: an operation byte, a length byte, then that many bytes of payload.
    while (at + 2 <= size) {
        const uint8_t op = data[at] % 6;
        const size_t length = std::min<size_t>(data[at + 1] % 80, size - at - 2);
        const unsigned char *payload = data + at + 2;
        at += 2 + length;
        switch (op) {
        case 0:
            firmware.takeCommandFrame(payload, length);
            break;
        case 1:
            firmware.takeDataChunk(payload, length);
            break;
        case 2:
            firmware.giveResponseFrame(out.data(), std::min<size_t>(length, out.size()));
            break;
        case 3:
            FuzzInput::require(
                firmware.giveDataChunk(out.data(), std::min<size_t>(length, out.size())) <= 80);
            break;
        case 4:
            firmware.reset();
            break;
        default:
            FuzzInput::require(firmware.pressLightingKey().size() == 12);
            break;
        }
        FuzzInput::require(memory.profile < KeyboardMemory::ProfileCount);
    }
    return 0;
}
