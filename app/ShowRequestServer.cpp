#include "app/ShowRequestServer.h"

#include "platform/InstanceLock.h"
#include "platform/LockFileName.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

const QByteArray CShowRequestServer::REQUEST("show\n");

namespace {

const int connectionLifetimeMs = 2000;

} // namespace

CShowRequestServer::CShowRequestServer(const std::string& lockName, QObject* parent) : QObject(parent)
{
    lockPath = QFile::decodeName(CInstanceLock::LockPath(lockName).c_str());
    path = lockPath;
    const QLatin1String suffix(LOCK_FILE_SUFFIX.data(), static_cast<qsizetype>(LOCK_FILE_SUFFIX.size()));
    if (path.endsWith(suffix)) {
        path.chop(suffix.size());
    }
    path += QStringLiteral(".socket");
    connect(&server, &QLocalServer::newConnection, this, &CShowRequestServer::OnNewConnection);
}

bool CShowRequestServer::FolderIsPrivate() const
{
    // The lock file was made by this process, so its owner is the user.
    const QFileInfo lock(lockPath);
    const QFileInfo folder(lock.absolutePath());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return lock.exists() && folder.isDir() && folder.ownerId() == lock.ownerId() &&
           !(folder.permissions() & others);
}

bool CShowRequestServer::Listen()
{
    if (!FolderIsPrivate()) {
        return false;
    }
    QLocalServer::removeServer(path);
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server.listen(path)) {
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool CShowRequestServer::Send() const
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(1000)) {
        return false;
    }
    socket.write(REQUEST);
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

void CShowRequestServer::OnNewConnection()
{
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        QPointer<QLocalSocket> guarded(socket);
        auto* received = new QByteArray;
        connect(socket, &QObject::destroyed, [received] { delete received; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] {
            received->append(socket->read(REQUEST.size() - received->size()));
            if (!REQUEST.startsWith(*received)) {
                socket->abort();
                socket->deleteLater();
                return;
            }
            if (*received == REQUEST) {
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
