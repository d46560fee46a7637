// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// SIGUSR1 and SIGUSR2 of the whole process (and, when asked, SIGTERM, SIGINT and SIGHUP), delivered
// on the event loop of the thread that first asked for them: the handler only writes a byte to a
// socket pair that a notifier reads.
class UnixSignals : public QObject {
    Q_OBJECT
public:
    // The one instance, made on the first call; null when the socket pair cannot be made.
    static UnixSignals *instance();
    // From now on SIGTERM, SIGINT and SIGHUP emit terminationRequested instead of ending the process.
    void catchTermination();

Q_SIGNALS:
    void user1();
    void user2();
    void terminationRequested();

private:
    UnixSignals() = default;
    void deliver();
};
