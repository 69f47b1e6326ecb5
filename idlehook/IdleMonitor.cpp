#include "idlehook/IdleMonitor.h"

#include "idlehook/BackendFactory.h"
#include "idlehook/ManualBackend.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

CIdleMonitor::CIdleMonitor(TickFunction now) : lastInput(now) {}

CIdleMonitor::~CIdleMonitor()
{
    Term();
}

int CIdleMonitor::Init()
{
    std::lock_guard lock(mutex);
    if (backend) {
        return 1;
    }
    lastInput.Store(lastInput.Now());
    std::vector<std::string> names;
    const char* forced = std::getenv("ZELTA_IDLE_BACKEND");
    if (forced && *forced) {
        names.emplace_back(forced);
    } else {
        names = PlatformBackendOrder();
    }
    for (const std::string& name : names) {
        backend = StartBackend(name);
        if (backend) {
            return 1;
        }
    }
    if (forced && *forced) {
        std::fprintf(stderr, "ZeltaIdleUI: idle backend \"%s\" is unknown or cannot run here\n", forced);
    }
    return 0;
}

std::unique_ptr<CIdleBackend> CIdleMonitor::StartBackend(const std::string& name)
{
    std::unique_ptr<CIdleBackend> candidate;
    if (name == "manual") {
        candidate = std::make_unique<CManualBackend>();
    } else {
        candidate = CreatePlatformBackend(name);
    }
    if (!candidate || !candidate->Start(lastInput)) {
        return nullptr;
    }
    return candidate;
}

void CIdleMonitor::Term()
{
    std::lock_guard lock(mutex);
    if (backend) {
        backend->Stop();
        backend.reset();
    }
}

std::string CIdleMonitor::BackendName() const
{
    std::lock_guard lock(mutex);
    return backend ? backend->Name() : "";
}
