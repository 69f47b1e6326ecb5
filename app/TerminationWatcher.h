#pragma once

#include <QObject>

class QSocketNotifier;

namespace zelta {

// Turns the signals by which the desktop or a terminal ends a program (SIGTERM, SIGINT, SIGHUP)
// into a Qt signal on the main thread. The handler itself only writes one byte to a socket pair;
// all the work happens later in the event loop.
class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationWatcher(QObject* parent = nullptr);
    ~TerminationWatcher() override;

    // True once a signal arrived, even before the event loop saw it.
    static bool pending();

signals:
    void requested();

private:
    void onReadable();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace zelta
