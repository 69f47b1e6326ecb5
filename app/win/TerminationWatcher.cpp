#include "app/TerminationWatcher.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <atomic>

// Windows has no termination signals for a window program: it ends one with the session, asking
// first with WM_QUERYENDSESSION, which Qt passes on as commitDataRequest.
namespace {
std::atomic<bool> pending{false};
}

CTerminationWatcher::CTerminationWatcher(QObject* parent) : QObject(parent)
{
    pending = false;
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { OnReadable(); });
    }
}

CTerminationWatcher::~CTerminationWatcher() = default;

bool CTerminationWatcher::Pending()
{
    return pending;
}

void CTerminationWatcher::OnReadable()
{
    pending = true;
    emit requested();
}
