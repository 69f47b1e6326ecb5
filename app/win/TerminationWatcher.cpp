#include "app/TerminationWatcher.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <atomic>

// Windows has no termination signals for a window program: it ends one with the session, asking
// first with WM_QUERYENDSESSION, which Qt passes on as commitDataRequest.
namespace {
std::atomic<bool> pending{false};
}

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent)
{
    pending = false;
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { onReadable(); });
    }
}

TerminationWatcher::~TerminationWatcher() = default;

bool TerminationWatcher::pending()
{
    return pending;
}

void TerminationWatcher::onReadable()
{
    pending = true;
    emit requested();
}
