#pragma once

#include "idlehook/IdleBackend.h"
#include "idlehook/LastInputTick.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The state behind the library's four functions: the last-input tick and the backend that feeds it.
// ZELTA_IDLE_BACKEND=<name> forces one backend ("manual" has no input source and is never chosen
// otherwise); without it the platform's backends for this session are tried in order. Init and
// Term return within timeLimit whatever the servers they talk to do.
class CIdleMonitor
{
public:
    static constexpr std::chrono::milliseconds timeLimit{2000};

    explicit CIdleMonitor(TickFunction now = SteadyTick);
    ~CIdleMonitor();
    CIdleMonitor(const CIdleMonitor&) = delete;
    CIdleMonitor& operator=(const CIdleMonitor&) = delete;

    // 1 when a backend runs (also when one already ran), else 0.
    int Init();
    void Term();
    std::uint32_t LastInput() const { return lastInput.Get(); }
    std::uint32_t SetLastInput(std::uint32_t tick) { return lastInput.Exchange(tick); }
    // Empty while none runs.
    std::string BackendName() const;
    std::string BackendDetail() const;
    // See CIdleBackend::ServerLastInput.
    bool ServerLastInput(std::uint32_t& tick) const;
    // The backends the last Init tried and did not take, each with the reason.
    std::vector<std::pair<std::string, std::string>> Refused() const;
    // One line on the outcome of the last Init, for a log.
    std::string Summary() const;

private:
    std::unique_ptr<CIdleBackend> StartBackend(const std::string& name, IdleClock::time_point deadline);

    CLastInputTick lastInput;
    mutable std::mutex mutex;
    std::unique_ptr<CIdleBackend> backend;
    std::vector<std::pair<std::string, std::string>> refused;
};
