/*
 * Runs the first backend that starts, keeps it until term(), and notes why the ones before it were
 * turned down. init(), term() and the queries here share one mutex, so a query made during init()
 * waits for it to finish. The tick itself is atomic and is read and written without that mutex. A
 * backend is handed m_lastInput by reference, so it has to be stopped before the monitor goes.
 */
#include "idle/IdleMonitor.h"

#include "idle/BackendFactory.h"
#include "idle/ManualBackend.h"

#include <algorithm>
#include <cstdlib>

namespace zelta {

namespace {
// One slow server leaves time for the others.
constexpr std::chrono::milliseconds backendLimit{700};
// init()'s own work beside the waits.
constexpr std::chrono::milliseconds reserve{250};
} // namespace

IdleMonitor::IdleMonitor(TickFunction now) : m_lastInput(now) {}

IdleMonitor::~IdleMonitor()
{
    // Stops the backend while m_lastInput, which its thread may be writing, still exists.
    term();
}

int IdleMonitor::init()
{
    std::lock_guard lock(m_mutex);
    // A second init() changes neither the tick nor the refused list.
    if (m_backend) {
        return 1;
    }
    // 2000 - 250 leaves 1750 ms for all backends together. If each uses up its 700 ms, the first
    // ends at 700, the second at 1400, the third is cut to 350, and a fourth is refused untried.
    const auto deadline = IdleClock::now() + timeLimit - reserve;
    // Done before a backend runs: stored later, it could overwrite input the backend had already
    // reported.
    m_lastInput.store(m_lastInput.now());
    m_refused.clear();
    std::vector<std::string> names;
    const char* forced = std::getenv("ZELTA_IDLE_BACKEND");
    // A forced name replaces the whole order, so nothing else is tried when it fails. An empty
    // value counts as unset.
    if (forced && *forced) {
        names.emplace_back(forced);
    } else {
        names = platformBackendOrder();
    }
    if (names.empty()) {
        m_refused.emplace_back("", "neither WAYLAND_DISPLAY nor DISPLAY names a desktop session");
    }
    for (const std::string& name : names) {
        m_backend = startBackend(name, std::min(deadline, IdleClock::now() + backendLimit));
        if (m_backend) {
            return 1;
        }
    }
    return 0;
}

std::unique_ptr<IdleBackend> IdleMonitor::startBackend(const std::string& name,
                                                       IdleClock::time_point deadline)
{
    std::unique_ptr<IdleBackend> candidate;
    if (name == "manual") {
        candidate = std::make_unique<ManualBackend>();
    } else {
        candidate = createPlatformBackend(name);
    }
    if (!candidate) {
        m_refused.emplace_back(name, "no such backend");
        return nullptr;
    }
    if (IdleClock::now() >= deadline) {
        m_refused.emplace_back(name, "not tried: the others used up the time");
        return nullptr;
    }
    if (!candidate->start(m_lastInput, deadline)) {
        // The reason is copied out before the candidate is destroyed on return.
        m_refused.emplace_back(name, candidate->problem());
        return nullptr;
    }
    return candidate;
}

void IdleMonitor::term()
{
    // m_refused is kept, so refused() still answers after term().
    std::lock_guard lock(m_mutex);
    if (m_backend) {
        m_backend->stop();
        m_backend.reset();
    }
}

std::string IdleMonitor::backendName() const
{
    std::lock_guard lock(m_mutex);
    return m_backend ? m_backend->name() : "";
}

std::string IdleMonitor::backendDetail() const
{
    std::lock_guard lock(m_mutex);
    return m_backend ? m_backend->detail() : "";
}

bool IdleMonitor::serverLastInput(std::uint32_t& tick) const
{
    // Without a backend the result is false and tick is left untouched.
    std::lock_guard lock(m_mutex);
    return m_backend && m_backend->serverLastInput(tick);
}

std::vector<std::pair<std::string, std::string>> IdleMonitor::refused() const
{
    std::lock_guard lock(m_mutex);
    return m_refused;
}

std::string IdleMonitor::summary() const
{
    std::lock_guard lock(m_mutex);
    std::string line;
    if (m_backend) {
        line = std::string("idle backend ") + m_backend->name();
        const std::string detail = m_backend->detail();
        if (!detail.empty()) {
            line += " (" + detail + ")";
        }
    } else {
        line = "no idle backend can run";
    }
    // The entry for a missing session has an empty name, so its reason stands without a colon.
    // With an unknown forced name foo the line reads: no idle backend can run; foo: no such
    // backend.
    for (const auto& [name, why] : m_refused) {
        line += "; ";
        if (!name.empty()) {
            line += name;
            line += ": ";
        }
        line += why;
    }
    return line;
}

} // namespace zelta
