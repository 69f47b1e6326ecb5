#include "app/TerminationWatcher.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <atomic>

namespace zelta {

// Windows has no termination signals for a window program: it ends one with the session, asking
// first with WM_QUERYENDSESSION, which Qt passes on as commitDataRequest.
namespace {
std::atomic<bool> requestSeen{false};
}

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent)
{
    requestSeen = false;
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { onReadable(); });
    }
}

TerminationWatcher::~TerminationWatcher() = default;

bool TerminationWatcher::pending()
{
    return requestSeen;
}

void TerminationWatcher::onReadable()
{
    requestSeen = true;
    emit requested();
}

} // namespace zelta
