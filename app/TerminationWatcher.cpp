#include "app/TerminationWatcher.h"

#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

CTerminationWatcher::CTerminationWatcher(QObject* parent) : QObject(parent)
{
    const int fd = WatchTerminationSignals();
    if (fd < 0) {
        return;
    }
    notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &CTerminationWatcher::OnReadable);
}

CTerminationWatcher::~CTerminationWatcher()
{
    if (!notifier) {
        return;
    }
    delete notifier;
    StopWatchingTerminationSignals();
}

bool CTerminationWatcher::Pending()
{
    return TerminationSignalPending();
}

void CTerminationWatcher::OnReadable()
{
    DrainTerminationSignals();
    emit requested();
}
