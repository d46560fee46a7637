// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A lock a running process holds on a file for as long as it lives: the kernel lets it go when the
// process ends, so a killed holder leaves nothing to clear. The file is written and locked as
// QLockFile writes and locks its files, so each finds a holder of the other (an older build
// during an upgrade, the leftover sweep); unlike QLockFile it is not flushed to the disk, which
// costs a disk round trip and is of no use: what the file says matters only while its holder lives.
class ProcessLock {
public:
    enum class Result {
        Locked,
        HeldByOther,
        // The file cannot be made or locked (a missing or read-only folder).
        Unusable,
    };

    explicit ProcessLock(const QString &path);
    ~ProcessLock();
    ProcessLock(const ProcessLock &) = delete;
    ProcessLock &operator=(const ProcessLock &) = delete;

    // Tries again until waitMs have passed while another process holds it.
    Result tryLock(int waitMs = 0);
    // Removes the file and lets go.
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    // The holder's process as its file names it, after HeldByOther; 0 when it does not say.
    qint64 holderPid() const { return m_holderPid; }
    QString path() const { return m_path; }

private:
    Result tryOnce();

    QString m_path;
    int m_fd = -1;
    qint64 m_holderPid = 0;
};
