// SPDX-License-Identifier: GPL-3.0-or-later
#include "unixsignals.h"

#include <QSocketNotifier>
#include <QtDebug>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_sockets[2] = { -1, -1 };

void onSignal(int signal)
{
    const char code = signal == SIGUSR1 ? '1' : '2';
    const ssize_t written = ::write(g_sockets[0], &code, 1);
    (void)written;
}

} // namespace

UnixSignals *UnixSignals::instance()
{
    static UnixSignals *signals = nullptr;
    if (signals)
        return signals;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_sockets) != 0) {
        qWarning("Virtual keyboard: no signal handling (socketpair failed)");
        return nullptr;
    }
    signals = new UnixSignals;
    auto *notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, signals);
    connect(notifier, &QSocketNotifier::activated, signals, &UnixSignals::deliver);
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
    sigaction(SIGUSR2, &action, nullptr);
    return signals;
}

void UnixSignals::deliver()
{
    char code = 0;
    while (::read(g_sockets[1], &code, 1) == 1) {
        if (code == '1')
            Q_EMIT user1();
        else
            Q_EMIT user2();
    }
}
