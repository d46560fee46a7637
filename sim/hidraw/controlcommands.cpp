// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlcommands.h"

#include <QList>

namespace {

// Leaves kind at its default, Invalid, which is what callers test; error only carries the reason.
ControlCommand invalid(const QString &why)
{
    ControlCommand c;
    c.error = why;
    return c;
}

ControlCommand make(ControlCommand::Kind kind, int value)
{
    ControlCommand c;
    c.kind = kind;
    c.value = value;
    return c;
}

} // namespace

// Splits the line into a name and at most one argument, then lets the matching name choose the
// check its argument must pass. Nothing is applied here. Matching is case-sensitive.
ControlCommand parseControlCommand(const QByteArray &line)
{
    // simplified() trims the ends and collapses inner whitespace, so "  short-read   8 " gives two
    // words. An empty line still gives one empty word, which keeps first() valid and ends as an
    // unknown command.
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray &name = words.first();
    // value(1) yields an empty array when there is no argument, so the checks below need no size
    // test.
    const QByteArray argument = words.value(1);
    if (words.size() > 2)
        return invalid(QStringLiteral("too many words: %1").arg(QString::fromLatin1(line)));

    const auto onOff = [&](ControlCommand::Kind kind) {
        if (argument == "on" || argument == "off")
            return make(kind, argument == "on");
        return invalid(QStringLiteral("%1 takes on or off").arg(QString::fromLatin1(name)));
    };
    const auto count = [&](ControlCommand::Kind kind) {
        bool ok = false;
        const int n = argument.toInt(&ok);
        // A missing or non-numeric argument clears ok. -1 passes as "off", 0 is a real count, and
        // -2 is refused.
        if (ok && n >= -1)
            return make(kind, n);
        return invalid(QStringLiteral("%1 takes a number (-1: off)").arg(QString::fromLatin1(name)));
    };
    const auto bare = [&](ControlCommand::Kind kind) {
        return argument.isEmpty()
            ? make(kind, 0)
            : invalid(QStringLiteral("%1 takes no value").arg(QString::fromLatin1(name)));
    };

    if (name == "fail-open") {
        // One value covers both nodes: applying "command" also lifts an earlier "notification"
        // failure, and "none" lifts either.
        if (argument == "command")
            return make(ControlCommand::FailOpen, ControlCommand::CommandNode);
        if (argument == "notification")
            return make(ControlCommand::FailOpen, ControlCommand::NotificationNode);
        if (argument == "none")
            return make(ControlCommand::FailOpen, ControlCommand::NoNode);
        return invalid(QStringLiteral("fail-open takes command, notification or none"));
    }
    if (name == "fail-descriptor-size")
        return onOff(ControlCommand::FailDescriptorSize);
    if (name == "fail-feature")
        return onOff(ControlCommand::FailFeature);
    if (name == "fail-get-feature")
        return onOff(ControlCommand::FailGetFeature);
    if (name == "plug")
        return onOff(ControlCommand::Plug);
    if (name == "short-read")
        return count(ControlCommand::ShortRead);
    if (name == "unplug-after-writes")
        return count(ControlCommand::UnplugAfterWrites);
    if (name == "press")
        return bare(ControlCommand::Press);
    if (name == "clear")
        return bare(ControlCommand::Clear);
    return invalid(QStringLiteral("unknown command: %1").arg(QString::fromLatin1(name)));
}
