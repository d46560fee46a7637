// SPDX-License-Identifier: GPL-3.0-or-later
#include "instancelock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace {
const QByteArray raiseRequest = QByteArrayLiteral("raise\n");
const QByteArray raisedAnswer = QByteArrayLiteral("raised\n");
} // namespace

InstanceLock::InstanceLock(const QString &modulesDir, QObject *parent)
    : QObject(parent)
    , m_path(QDir(modulesDir).absoluteFilePath(QStringLiteral("q5config.lock")))
    , m_lock(m_path)
{
    // The program runs for hours: only a lock whose process is gone is stale, never an old one.
    m_lock.setStaleLockTime(0);
    const QString tree = QFileInfo(modulesDir).canonicalFilePath();
    m_socketName = QStringLiteral("q5config-")
        + QString::fromLatin1(
            QCryptographicHash::hash((tree.isEmpty() ? m_path : tree).toUtf8(), QCryptographicHash::Sha1)
                .toHex()
                .left(20));
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire()
{
    if (m_lock.tryLock(0)) {
        listen();
        return true;
    }
    if (m_lock.error() != QLockFile::LockFailedError)
        return true;
    qint64 pid = 0;
    QString host;
    QString application;
    m_lock.getLockInfo(&pid, &host, &application);
    m_message = QStringLiteral("q5config: already running (process %1) on the settings in %2\n")
                    .arg(pid)
                    .arg(QDir::toNativeSeparators(QFileInfo(m_path).absolutePath()));
    return false;
}

bool InstanceLock::askHolderToRaise(int timeoutMs)
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(raiseRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < raisedAnswer.size()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.read(raisedAnswer.size()) == raisedAnswer;
}

void InstanceLock::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!m_server->listen(m_socketName))
        return; // the window just cannot be raised from outside
    connect(m_server, &QLocalServer::newConnection, this, &InstanceLock::answer);
}

void InstanceLock::answer()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            // Only the one request is understood; anything else just ends the connection.
            if (socket->readLine(64) == raiseRequest) {
                Q_EMIT raiseRequested();
                socket->write(raisedAnswer);
            }
            socket->disconnectFromServer();
        });
    }
}
