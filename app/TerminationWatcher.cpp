/*
 * Turns termination signals into a Qt signal by watching a descriptor from the event loop. If no
 * descriptor is available, the object stays idle and never emits requested.
 */
#include "app/TerminationWatcher.h"

#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

namespace zelta {

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent)
{
    const int fd = watchTerminationSignals();
    if (fd < 0) {
        return;
    }
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatcher::onReadable);
}

TerminationWatcher::~TerminationWatcher()
{
    if (!m_notifier) {
        return;
    }
    delete m_notifier;
    stopWatchingTerminationSignals();
}

bool TerminationWatcher::pending()
{
    return terminationSignalPending();
}

void TerminationWatcher::onReadable()
{
    // Drained first: a read notifier keeps firing while unread data remains.
    drainTerminationSignals();
    emit requested();
}

} // namespace zelta
