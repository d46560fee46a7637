// SPDX-License-Identifier: GPL-3.0-or-later
#include "handoff.h"

#include "ownermark.h"

#include <QLibrary>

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

std::optional<BusAnswer> handOff(const CommandAction &action, const QString &busModule)
{
    using Kind = CommandAction::Kind;
    QString method;
    QVariantList arguments;
    switch (action.kind) {
    case Kind::Status:
        method = QStringLiteral("Status");
        arguments = { action.json };
        break;
    case Kind::SetProfile:
        method = QStringLiteral("SetProfile");
        arguments = { action.profile };
        break;
    case Kind::ExportProfile:
        method = QStringLiteral("ExportProfile");
        arguments = { action.profile, action.file };
        break;
    case Kind::ImportProfile:
        method = QStringLiteral("ImportProfile");
        arguments = { action.profile, action.file };
        break;
    case Kind::ApplyEffect:
        method = QStringLiteral("ApplyEffect");
        arguments = { effectText(action.effect) };
        break;
    case Kind::None:
    case Kind::Doctor: // about this process's own access to the keyboard
        return std::nullopt;
    }
    // The usual case, nothing running, costs one look at a lock and no bus connection.
    if (!OwnerMark::ownerMayRun())
        return std::nullopt;
    // Never unloaded: QtDBus keeps threads and handlers of its own until the end.
    QLibrary module(busModule);
    using Call = bool (*)(const QString &, const QVariantList &, BusAnswer *);
    const auto call = reinterpret_cast<Call>(module.resolve("q5BusCall"));
    if (!call) {
        // Doing the work here while an owner may run would make two owners of one keyboard.
        return BusAnswer { 1, QString(),
            QStringLiteral("q5config: a running q5config cannot be asked to do the action: %1\n")
                .arg(module.errorString()) };
    }
    BusAnswer answer;
    if (!call(method, arguments, &answer))
        return std::nullopt;
    return answer;
}
