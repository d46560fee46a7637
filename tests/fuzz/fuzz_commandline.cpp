// SPDX-License-Identifier: GPL-3.0-or-later
// The command line (one argument per input line) and the effect choice of --apply-effect.
#include "commandline.h"
#include "effectchoice.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzInput::bytes(data, size));
    QStringList arguments { QStringLiteral("q5config") };
    arguments += text.split(QLatin1Char('\n'));
    const CommandLine cmd = parseCommandLine(arguments);
    // Every early exit says why (help, version or the error); an error is a usage error.
    FuzzInput::require(!cmd.exitNow || !cmd.message.isEmpty());
    FuzzInput::require(cmd.exitCode == 0 || cmd.exitCode == 2);
    FuzzInput::require(
        cmd.exitNow || cmd.action.kind != CommandAction::Kind::ImportProfile || !cmd.action.file.isEmpty());

    QString error;
    const std::optional<EffectChoice> effect = EffectChoice::parse(arguments.value(1), &error);
    FuzzInput::require(effect.has_value() == error.isEmpty());
    if (effect) {
        const QList<int> ledType = effect->ledType({ 1, 2, 3, 4, 5, 6, 7 });
        FuzzInput::require(ledType.size() == 7);
        for (const int byte : ledType)
            FuzzInput::require(byte >= 0 && byte <= 255);
    }
    return 0;
}
