// SPDX-License-Identifier: GPL-3.0-or-later
// The lines written to the hidraw server's control file (one per input line).
#include "controlcommands.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QByteArray &line : FuzzInput::bytes(data, size).split('\n')) {
        const ControlCommand command = parseControlCommand(line);
        // A line is understood, or refused with the reason.
        FuzzInput::require((command.kind == ControlCommand::Invalid) == !command.error.isEmpty());
        if (command.kind == ControlCommand::FailOpen)
            FuzzInput::require(
                command.value >= ControlCommand::NoNode && command.value <= ControlCommand::NotificationNode);
    }
    return 0;
}
