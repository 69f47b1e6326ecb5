#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals by which the desktop or a terminal ends a program (SIGTERM, SIGINT, SIGHUP)
// into a Qt signal on the main thread. The handler itself only writes one byte to a socket pair;
// all the work happens later in the event loop.
class CTerminationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit CTerminationWatcher(QObject* parent = nullptr);
    ~CTerminationWatcher() override;

    // True once a signal arrived, even before the event loop saw it.
    static bool Pending();

signals:
    void requested();

private:
    void OnReadable();

    QSocketNotifier* notifier = nullptr;
};
