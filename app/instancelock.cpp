// SPDX-License-Identifier: GPL-3.0-or-later
#include "instancelock.h"

#include "ownermark.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace {
// Keeps each settings tree to one running program by a lock file and lets later starts talk to the
// holder over a local socket. acquire() tries the lock; the holder then calls listen(), and a
// start that failed uses ask(). Requests and answers are single lines including their newline:
// answer() takes the connections, serve() looks the line up in m_requests and sends what the
// handler returns. Both ends derive the same socket name from the tree.
const QByteArray raiseRequest = QByteArrayLiteral("raise\n");
const QByteArray raisedAnswer = QByteArrayLiteral("raised\n");
constexpr qint64 maxLine = 256;

// Whether the process at the other end of a connected local socket runs as this user.
bool isSameUser(qintptr descriptor)
{
    struct ucred peer { };
    socklen_t length = sizeof(peer);
    // The kernel supplies the peer's user, not the peer itself. A failed query or a descriptor of
    // -1 counts as a different user.
    if (descriptor < 0 || ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return length == sizeof(peer) && peer.uid == ::geteuid();
}
} // namespace

InstanceLock::InstanceLock(const QString &modulesDir, QObject *parent)
    : QObject(parent)
    , m_path(QDir(modulesDir).absoluteFilePath(QStringLiteral("q5config.lock")))
    , m_lock(m_path)
{
    // The canonical path resolves links, so two spellings of one tree give one name. It is empty
    // for a missing tree, and the lock path is hashed instead.
    const QString tree = QFileInfo(modulesDir).canonicalFilePath();
    const QString name = QStringLiteral("q5config-")
        + QString::fromLatin1(
            QCryptographicHash::hash((tree.isEmpty() ? m_path : tree).toUtf8(), QCryptographicHash::Sha1)
                .toHex()
                .left(20));
    const QString runtime = OwnerMark::privateRuntimeDir();
    m_abstract = runtime.isEmpty();
    m_socketName = m_abstract ? name : runtime + QLatin1Char('/') + name;
    addRequest(raiseRequest, [this] {
        Q_EMIT raiseRequested();
        return raisedAnswer;
    });
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire()
{
    // Only HeldByOther fails, so true does not prove that the lock is held; listen() asks
    // isLocked() for that.
    if (m_lock.tryLock() != ProcessLock::Result::HeldByOther)
        return true;
    m_message = QStringLiteral("q5config: already running (process %1) on the settings in %2\n")
                    .arg(m_lock.holderPid())
                    .arg(QDir::toNativeSeparators(QFileInfo(m_path).absolutePath()));
    return false;
}

void InstanceLock::addRequest(const QByteArray &line, const Handler &handler)
{
    m_requests.insert(line, handler);
}

std::optional<QByteArray> InstanceLock::ask(const QByteArray &line, int timeoutMs) const
{
    QLocalSocket socket;
    if (m_abstract)
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(m_socketName);
    // The timeout applies to each wait, so the whole call can last longer than timeoutMs.
    if (!socket.waitForConnected(timeoutMs))
        return std::nullopt;
    // Whoever holds the name must be this user's program, not someone who took it first.
    if (!isSameUser(socket.socketDescriptor()))
        return std::nullopt;
    socket.write(line);
    if (!socket.waitForBytesWritten(timeoutMs))
        return std::nullopt;
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > maxLine || !socket.waitForReadyRead(timeoutMs))
            return std::nullopt;
    }
    return socket.readLine(maxLine);
}

bool InstanceLock::askHolderToRaise(int timeoutMs)
{
    return ask(raiseRequest, timeoutMs) == raisedAnswer;
}

void InstanceLock::listen()
{
    // A second call does nothing. Without the lock the socket must be left alone, since it may
    // belong to a running holder.
    if (m_server || !m_lock.isLocked())
        return;
    m_server = new QLocalServer(this);
    if (m_abstract) {
        m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    } else {
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        // The lock is ours, so a socket file there is left from a run that was killed.
        QLocalServer::removeServer(m_socketName);
    }
    if (!m_server->listen(m_socketName))
        return; // the window just cannot be raised from outside
    connect(m_server, &QLocalServer::newConnection, this, &InstanceLock::answer);
}

void InstanceLock::answer()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // Connected before the user check, so that a socket ended by abort() is deleted too.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isSameUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
    }
}

void InstanceLock::serve(QLocalSocket *socket)
{
    // A partial line waits for the next readyRead; with more than 256 bytes and no newline the
    // connection is dropped.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maxLine)
            socket->abort();
        return;
    }
    // One request per connection; one not understood just ends it.
    const auto handler = m_requests.constFind(socket->readLine(maxLine));
    if (handler != m_requests.constEnd()) {
        const QByteArray reply = (*handler)();
        if (!reply.isEmpty())
            socket->write(reply);
    }
    // Closes once pending data is written, so the reply still goes out; abort() would discard it.
    socket->disconnectFromServer();
}
