/*
 * Picks one idle backend, runs it and reports on it. Init goes through a list of names, hands each
 * to StartBackend with a deadline and keeps the first that starts; each one turned down leaves its
 * name and reason in refused, which Summary joins into one line. The running backend writes to
 * lastInput. One mutex guards backend and refused, and Init holds it through its waits, so Term
 * and the getters block until Init is done.
 */
#include "idlehook/IdleMonitor.h"

#include "idlehook/BackendFactory.h"
#include "idlehook/ManualBackend.h"

#include <algorithm>
#include <cstdlib>

namespace {
// One slow server leaves time for the others.
constexpr std::chrono::milliseconds backendLimit{700};
// Init's own work beside the waits.
constexpr std::chrono::milliseconds reserve{250};
} // namespace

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
    // The waits for all backends together end 1750 ms from here: 2000 less the reserve of 250.
    const auto deadline = IdleClock::now() + timeLimit - reserve;
    // Starting counts as input. A backend reports only input that is new since it started, so an
    // older tick would otherwise stand and look like a long idle time.
    lastInput.Store(lastInput.Now());
    refused.clear();
    std::vector<std::string> names;
    const char* forced = std::getenv("ZELTA_IDLE_BACKEND");
    if (forced && *forced) {
        names.emplace_back(forced);
    } else {
        names = PlatformBackendOrder();
    }
    if (names.empty()) {
        refused.emplace_back("", "neither WAYLAND_DISPLAY nor DISPLAY names a desktop session");
    }
    for (const std::string& name : names) {
        // Two silent servers may take 700 ms each, which leaves a third 350 of the 1750 ms;
        // whatever follows is refused untried.
        backend = StartBackend(name, std::min(deadline, IdleClock::now() + backendLimit));
        if (backend) {
            return 1;
        }
    }
    return 0;
}

std::unique_ptr<CIdleBackend> CIdleMonitor::StartBackend(const std::string& name,
                                                         IdleClock::time_point deadline)
{
    std::unique_ptr<CIdleBackend> candidate;
    if (name == "manual") {
        candidate = std::make_unique<CManualBackend>();
    } else {
        candidate = CreatePlatformBackend(name);
    }
    if (!candidate) {
        refused.emplace_back(name, "no such backend");
        return nullptr;
    }
    if (IdleClock::now() >= deadline) {
        refused.emplace_back(name, "not tried: the others used up the time");
        return nullptr;
    }
    if (!candidate->Start(lastInput, deadline)) {
        // The reason has to be taken here, as the candidate is destroyed on return.
        refused.emplace_back(name, candidate->Problem());
        return nullptr;
    }
    return candidate;
}

void CIdleMonitor::Term()
{
    std::lock_guard lock(mutex);
    // Nothing happens when no backend runs, so the destructor may follow an explicit Term. The
    // refused list is kept for Summary.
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

std::string CIdleMonitor::BackendDetail() const
{
    std::lock_guard lock(mutex);
    return backend ? backend->Detail() : "";
}

bool CIdleMonitor::ServerLastInput(std::uint32_t& tick) const
{
    std::lock_guard lock(mutex);
    return backend && backend->ServerLastInput(tick);
}

std::vector<std::pair<std::string, std::string>> CIdleMonitor::Refused() const
{
    std::lock_guard lock(mutex);
    return refused;
}

std::string CIdleMonitor::Summary() const
{
    std::lock_guard lock(mutex);
    std::string line;
    if (backend) {
        line = std::string("idle backend ") + backend->Name();
        const std::string detail = backend->Detail();
        if (!detail.empty()) {
            line += " (" + detail + ")";
        }
    } else {
        line = "no idle backend can run";
    }
    for (const auto& [name, why] : refused) {
        line += "; ";
        // The entry for a missing desktop session has no name, so its reason stands alone.
        if (!name.empty()) {
            line += name;
            line += ": ";
        }
        line += why;
    }
    return line;
}
