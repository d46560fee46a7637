// SPDX-License-Identifier: GPL-3.0-or-later
#include "handoff.h"

#include "busclient.h"

namespace {
QString optionalNumber(const std::optional<int> &value, int offset = 0)
{
    return value ? QString::number(*value + offset) : QString();
}
} // namespace

QString effectText(const EffectChoice &effect)
{
    QString name;
    for (const EffectChoice::Info &e : EffectChoice::table()) {
        if (e.code == effect.code)
            name = e.name;
    }
    constexpr int loopColour = 7;
    const QString direction = !effect.direction ? QString()
        : *effect.direction == 0                ? QStringLiteral("right")
                                                : QStringLiteral("left");
    const QString colour = !effect.colourSelection ? QString()
        : *effect.colourSelection == loopColour    ? QStringLiteral("loop")
                                                   : optionalNumber(effect.colourSelection, 1);
    return QStringList { name, optionalNumber(effect.brightnessLevel), optionalNumber(effect.speedPosition),
        direction, colour }
        .join(QLatin1Char(','));
}

std::optional<BusAnswer> handOff(const CommandAction &action)
{
    using Kind = CommandAction::Kind;
    switch (action.kind) {
    case Kind::Status:
        return BusClient::call(QStringLiteral("Status"), { action.json });
    case Kind::SetProfile:
        return BusClient::call(QStringLiteral("SetProfile"), { action.profile });
    case Kind::ExportProfile:
        return BusClient::call(QStringLiteral("ExportProfile"), { action.profile, action.file });
    case Kind::ImportProfile:
        return BusClient::call(QStringLiteral("ImportProfile"), { action.profile, action.file });
    case Kind::ApplyEffect:
        return BusClient::call(QStringLiteral("ApplyEffect"), { effectText(action.effect) });
    case Kind::None:
    case Kind::Doctor: // about this process's own access to the keyboard
        break;
    }
    return std::nullopt;
}
