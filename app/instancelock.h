// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "processlock.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

// One running program per settings tree: two would both create the same macro names and
// interleave their writes. The lock is a file in the tree, held for the whole run; the holder
// listens on a local socket for later starts that ask something of it (show itself, ...). The
// channel is the user's own: the socket lives in $XDG_RUNTIME_DIR when there is one, and both
// ends check that the other runs as the same user, so nobody else can ask, answer or squat it.
class InstanceLock : public QObject {
    Q_OBJECT
public:
    // What the holder answers to one request line; empty ends the connection without an answer.
    using Handler = std::function<QByteArray()>;

    explicit InstanceLock(const QString &modulesDir, QObject *parent = nullptr);
    ~InstanceLock() override;

    // False when another running program holds the tree; message() then says which. A tree
    // where no lock can be made (missing, read-only) is not shared by anyone and counts as held.
    bool acquire();
    // After a successful acquire: answers later starts from now on. Apart from acquire, so that
    // the window can put up its first frame first; until then a later start finds no one to ask.
    void listen();
    // After a failed acquire: asks the holder to raise its window; true once it has.
    bool askHolderToRaise(int timeoutMs = 2000);
    QString message() const { return m_message; }

    // Requests the holder understands, each one line ending in "\n"; the raise request is there
    // from the start.
    void addRequest(const QByteArray &line, const Handler &handler);
    // After a failed acquire: sends one request line to the holder and returns its answer line;
    // nothing when there is no holder of this user to answer.
    std::optional<QByteArray> ask(const QByteArray &line, int timeoutMs = 2000) const;

    // The channel's address: a path in the runtime folder, or an abstract name without one.
    QString socketName() const { return m_socketName; }
    bool isAbstract() const { return m_abstract; }

Q_SIGNALS:
    // A later start on the same tree asked for the window.
    void raiseRequested();

private:
    void answer();
    void serve(QLocalSocket *socket);

    QString m_path;
    QString m_socketName;
    bool m_abstract = true;
    ProcessLock m_lock;
    QLocalServer *m_server = nullptr;
    QString m_message;
    QHash<QByteArray, Handler> m_requests;
};
