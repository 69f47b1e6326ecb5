#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// Lets a second copy of the program ask the running one to show its window. The socket lives in
// the user's private runtime folder, only its owner may use it, and the one request it knows is
// "show"; anything else is dropped.
class CShowRequestServer : public QObject
{
    Q_OBJECT

public:
    // The socket beside the single-instance lock of that name.
    explicit CShowRequestServer(const std::string& lockName, QObject* parent = nullptr);

    // Only while holding the lock: a socket left behind by a copy that died is replaced.
    bool Listen();
    // From a second copy: true when the running copy took the request.
    bool Send() const;

    const QString& SocketPath() const { return path; }

    static const QByteArray REQUEST;

signals:
    void showRequested();

private:
    void OnNewConnection();
    bool FolderIsPrivate() const;

    QString lockPath;
    QString path;
    QLocalServer server;
};
