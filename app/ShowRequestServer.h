#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace zelta {

// Lets a second copy of the program ask the running one to show its window. The socket lives in
// the user's private runtime folder, only its owner may use it, and the one request it knows is
// "show"; anything else is dropped.
class ShowRequestServer : public QObject
{
    Q_OBJECT

public:
    // The socket beside the single-instance lock of that name.
    explicit ShowRequestServer(const std::string& lockName, QObject* parent = nullptr);

    // Only while holding the lock: a socket left behind by a copy that died is replaced.
    bool listen();
    // From a second copy: true when the running copy took the request.
    bool send() const;

    const QString& socketPath() const { return m_path; }

    static const QByteArray requestLine;

signals:
    void showRequested();

private:
    void onNewConnection();
    bool folderIsPrivate() const;

    QString m_lockPath;
    QString m_path;
    QLocalServer m_server;
};

} // namespace zelta
