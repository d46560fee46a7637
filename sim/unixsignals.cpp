// SPDX-License-Identifier: GPL-3.0-or-later
#include "unixsignals.h"
#include "simlog.h"

#include <QSocketNotifier>
#include <QtDebug>

#include <csignal>
#include <initializer_list>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Turns process signals into Qt signals. onSignal() writes a one-character code to one end of a
// socket pair, and deliver() reads it from the other end on the event loop and emits the matching
// signal. instance() has to run first, because it creates the pair and only then installs the
// handlers.
int g_sockets[2] = { -1, -1 };

void onSignal(int signal)
{
    const char code = signal == SIGUSR1 ? '1' : signal == SIGUSR2 ? '2' : 't';
    // A signal handler may call only async-signal-safe functions, and write() is one. The socket
    // is non-blocking, so a full buffer loses the code instead of hanging the process.
    const ssize_t written = ::write(g_sockets[0], &code, 1);
    (void)written;
}

void catchSignals(std::initializer_list<int> numbers)
{
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int n : numbers)
        sigaction(n, &action, nullptr);
}

} // namespace

UnixSignals *UnixSignals::instance()
{
    static UnixSignals *signals = nullptr;
    if (signals)
        return signals;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_sockets) != 0) {
        qCWarning(simLog, "Virtual keyboard: no signal handling (socketpair failed)");
        return nullptr;
    }
    signals = new UnixSignals;
    auto *notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, signals);
    connect(notifier, &QSocketNotifier::activated, signals, &UnixSignals::deliver);
    catchSignals({ SIGUSR1, SIGUSR2 });
    return signals;
}

void UnixSignals::catchTermination()
{
    catchSignals({ SIGTERM, SIGINT, SIGHUP });
}

void UnixSignals::deliver()
{
    char code = 0;
    // Several signals may arrive before one activation, so read until the non-blocking socket is
    // empty.
    while (::read(g_sockets[1], &code, 1) == 1) {
        if (code == '1')
            Q_EMIT user1();
        else if (code == '2')
            Q_EMIT user2();
        else
            Q_EMIT terminationRequested();
    }
}
