// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Running a program as the unprivileged user 65534 (nobody), which only root can do here
// (through setpriv), for tests of what such a user may not open.
namespace OtherUser {

// Why it cannot be done on this machine; empty when it can.
QString unavailableReason();
// The command line that runs program with its arguments as that user.
QStringList commandLine(const QString &program, const QStringList &arguments = {});
// Gives the tree under path to that user, so the program may write its files there.
bool takeOver(const QString &path);

} // namespace OtherUser

// Skips the test function where programs cannot be run as another user.
#define Q5_REQUIRE_OTHER_USER()                                                                              \
    do {                                                                                                     \
        const QString reason = OtherUser::unavailableReason();                                               \
        if (!reason.isEmpty())                                                                               \
            QSKIP(qPrintable(reason));                                                                       \
    } while (false)
