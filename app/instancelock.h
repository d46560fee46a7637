// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

// One running program per settings tree: two would both create the same macro names and
// interleave their writes. The lock is a file in the tree, held for the whole run.
class InstanceLock {
public:
    explicit InstanceLock(const QString &modulesDir);

    // False when another running program holds the tree; message() then says which. A tree
    // where no lock can be made (missing, read-only) is not shared by anyone and counts as held.
    bool acquire();
    QString message() const { return m_message; }

private:
    QString m_path;
    QLockFile m_lock;
    QString m_message;
};
