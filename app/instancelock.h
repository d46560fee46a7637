// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

// One running program per settings tree: two would both create the same macro names and
// interleave their writes. The lock is a file in the tree, held for the whole run; the holder
// listens on a local socket (abstract, so no file) for later starts that ask it to show itself.
class InstanceLock : public QObject {
    Q_OBJECT
public:
    explicit InstanceLock(const QString &modulesDir, QObject *parent = nullptr);
    ~InstanceLock() override;

    // False when another running program holds the tree; message() then says which. A tree
    // where no lock can be made (missing, read-only) is not shared by anyone and counts as held.
    bool acquire();
    // After a failed acquire: asks the holder to raise its window; true once it has.
    bool askHolderToRaise(int timeoutMs = 2000);
    QString message() const { return m_message; }

Q_SIGNALS:
    // A later start on the same tree asked for the window.
    void raiseRequested();

private:
    void listen();
    void answer();

    QString m_path;
    QString m_socketName;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
    QString m_message;
};
