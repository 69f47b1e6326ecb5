/*
 * Carries a "show" request between two copies of the program over a local socket named after the
 * lock file. The copy holding the lock calls listen and emits showRequested when a peer has sent
 * the exact line; a copy that failed to get the lock calls send instead. Both build the path in
 * the constructor from the same lock name, so they meet at the same socket.
 */
#include "app/ShowRequestServer.h"

#include "platform/InstanceLock.h"
#include "platform/LockFileName.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace zelta {

const QByteArray ShowRequestServer::requestLine("show\n");

namespace {

// Counted from the accept, not from the last byte: a peer that stalls after "sho" is aborted two
// seconds after it was taken on.
const int connectionLifetimeMs = 2000;

} // namespace

ShowRequestServer::ShowRequestServer(const std::string& lockName, QObject* parent) : QObject(parent)
{
    m_lockPath = QFile::decodeName(InstanceLock::lockPath(lockName).c_str());
    m_path = m_lockPath;
    const QLatin1String suffix(lockFileSuffix.data(), static_cast<qsizetype>(lockFileSuffix.size()));
    if (m_path.endsWith(suffix)) {
        m_path.chop(suffix.size());
    }
    m_path += QStringLiteral(".socket");
    connect(&m_server, &QLocalServer::newConnection, this, &ShowRequestServer::onNewConnection);
}

bool ShowRequestServer::folderIsPrivate() const
{
    // The lock file was made by this process, so its owner is the user.
    const QFileInfo lock(m_lockPath);
    const QFileInfo folder(lock.absolutePath());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Mode 0700 passes; 0750 fails, as its group bits are in the mask.
    return lock.exists() && folder.isDir() && folder.ownerId() == lock.ownerId() &&
           !(folder.permissions() & others);
}

bool ShowRequestServer::listen()
{
    if (!folderIsPrivate()) {
        return false;
    }
    // A leftover socket file would make listen fail, as the name counts as taken.
    QLocalServer::removeServer(m_path);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_path)) {
        return false;
    }
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool ShowRequestServer::send() const
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(1000)) {
        return false;
    }
    socket.write(requestLine);
    // Success means the bytes were handed to the socket; no reply is awaited.
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

void ShowRequestServer::onNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        QPointer<QLocalSocket> guarded(socket);
        auto* received = new QByteArray;
        connect(socket, &QObject::destroyed, [received] { delete received; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] {
            // The read is capped at what is missing: after "sh" at most three more bytes are
            // taken, and the prefix test then keeps waiting or drops the peer.
            received->append(socket->read(requestLine.size() - received->size()));
            if (!requestLine.startsWith(*received)) {
                socket->abort();
                socket->deleteLater();
                return;
            }
            if (*received == requestLine) {
                socket->disconnectFromServer();
                emit showRequested();
            }
        });
        // A peer that says nothing useful is not kept waiting for.
        QTimer::singleShot(connectionLifetimeMs, socket, [guarded] {
            if (guarded) {
                guarded->abort();
            }
        });
    }
}

} // namespace zelta
