// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// An advisory lock on a keyboard's command node, so that two programs working on one keyboard
// take turns instead of mixing their frames. Held from acquire() until destruction.
class NodeLock {
public:
    NodeLock() = default;
    ~NodeLock();
    NodeLock(const NodeLock &) = delete;
    NodeLock &operator=(const NodeLock &) = delete;

    // Waits up to timeoutMs for the lock. True when held, and also when the node cannot be opened
    // for locking (nothing to take turns on then: the transfers themselves will fail or succeed).
    bool acquire(const QString &nodePath, int timeoutMs);
    void release();

private:
    int m_fd = -1;
};
