#pragma once

#include "idle/IdleBackend.h"
#include "idle/LastInputTick.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace zelta {

// The state behind the library's four functions: the last-input tick and the backend that feeds it.
// ZELTA_IDLE_BACKEND=<name> forces one backend ("manual" has no input source and is never chosen
// otherwise); without it the platform's backends for this session are tried in order. init() and
// term() return within timeLimit whatever the servers they talk to do.
class IdleMonitor
{
public:
    static constexpr std::chrono::milliseconds timeLimit{2000};

    explicit IdleMonitor(TickFunction now = steadyTick);
    ~IdleMonitor();
    IdleMonitor(const IdleMonitor&) = delete;
    IdleMonitor& operator=(const IdleMonitor&) = delete;

    // 1 when a backend runs (also when one already ran), else 0.
    int init();
    void term();
    std::uint32_t lastInput() const { return m_lastInput.get(); }
    std::uint32_t setLastInput(std::uint32_t tick) { return m_lastInput.exchange(tick); }
    // Empty while none runs.
    std::string backendName() const;
    std::string backendDetail() const;
    // See IdleBackend::serverLastInput.
    bool serverLastInput(std::uint32_t& tick) const;
    // The backends the last init() tried and did not take, each with the reason.
    std::vector<std::pair<std::string, std::string>> refused() const;
    // One line on the outcome of the last init(), for a log.
    std::string summary() const;

private:
    std::unique_ptr<IdleBackend> startBackend(const std::string& name, IdleClock::time_point deadline);

    LastInputTick m_lastInput;
    mutable std::mutex m_mutex;
    std::unique_ptr<IdleBackend> m_backend;
    std::vector<std::pair<std::string, std::string>> m_refused;
};

} // namespace zelta
