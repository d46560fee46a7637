// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// One line written to the hidraw server's control file (or given with --fault=). The forms:
//   fail-open command|notification|none     opens of that node fail
//   fail-descriptor-size on|off             HIDIOCGRDESCSIZE fails with EIO
//   fail-feature on|off                     setting a feature report fails with EIO
//   fail-get-feature on|off                 getting a feature report fails with EIO
//   short-read N                            data reports deliver only N bytes (-1: off)
//   unplug-after-writes N                   unplugged at the (N+1)th data report written (-1: off)
//   plug on|off                             the nodes vanish or come back
//   press                                   the lighting key
//   clear                                   every fault off
struct ControlCommand {
    enum Kind {
        Invalid,
        FailOpen,
        FailDescriptorSize,
        FailFeature,
        FailGetFeature,
        ShortRead,
        UnplugAfterWrites,
        Plug,
        Press,
        Clear
    };
    enum Node { NoNode, CommandNode, NotificationNode };

    Kind kind = Invalid;
    int value = 0; // on/off as 1/0, a count, or a Node
    QString error; // why the line is Invalid
};

ControlCommand parseControlCommand(const QByteArray &line);
