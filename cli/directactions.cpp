// SPDX-License-Identifier: GPL-3.0-or-later
#include "directactions.h"

#include <QTextStream>

// Carries out status, profile and effect requests in the calling process and hands each result to
// a callback. The public calls pack their arguments into a CommandAction, which run passes to
// runCommandAction with the interface, paths and node names kept since construction. Exit code,
// output and error text travel back together in one BusAnswer.
DirectActions::DirectActions(const HidApi &api, const DataPaths &paths, const QStringList &givenInterfaces)
    : m_api(api)
    , m_paths(paths)
    , m_given(givenInterfaces)
{
}

namespace {
CommandAction profileAction(CommandAction::Kind kind, int profile, const QString &file = QString())
{
    CommandAction action;
    action.kind = kind;
    action.profile = profile;
    action.file = file;
    return action;
}
} // namespace

void DirectActions::run(const CommandAction &action, const Reply &reply)
{
    BusAnswer answer;
    QTextStream out(&answer.output);
    QTextStream err(&answer.errors);
    // Blocks until the action has ended; reply is then called once, before run returns.
    answer.code = runCommandAction(action, m_api, m_paths, out, err, m_given);
    out.flush();
    err.flush();
    reply(answer);
}

void DirectActions::status(bool json, const Reply &reply)
{
    CommandAction action;
    action.kind = CommandAction::Kind::Status;
    action.json = json;
    run(action, reply);
}

void DirectActions::setProfile(int profile, const Reply &reply)
{
    run(profileAction(CommandAction::Kind::SetProfile, profile), reply);
}

void DirectActions::exportProfile(int profile, const QString &file, const Reply &reply)
{
    run(profileAction(CommandAction::Kind::ExportProfile, profile, file), reply);
}

void DirectActions::importProfile(int profile, const QString &file, const Reply &reply)
{
    run(profileAction(CommandAction::Kind::ImportProfile, profile, file), reply);
}

void DirectActions::applyEffect(const QString &effect, const Reply &reply)
{
    QString error;
    const std::optional<EffectChoice> choice = EffectChoice::parse(effect, &error);
    if (!choice) {
        // Text that does not parse is answered here with the usage code, so no session is opened
        // and nothing reaches the keyboard.
        reply({ exitcode::usage, QString(), QStringLiteral("q5config: --apply-effect: %1\n").arg(error) });
        return;
    }
    CommandAction action;
    action.kind = CommandAction::Kind::ApplyEffect;
    action.effect = *choice;
    run(action, reply);
}
