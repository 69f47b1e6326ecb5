#pragma once

#include "idlehook/IdleBackend.h"
#include "idlehook/LastInputTick.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// The state behind the library's four functions: the last-input tick and the backend that feeds it.
// ZELTA_IDLE_BACKEND=<name> forces one backend ("manual" has no input source and is never chosen
// otherwise); without it the platform's backends for this session are tried in order.
class CIdleMonitor
{
public:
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

private:
    std::unique_ptr<CIdleBackend> StartBackend(const std::string& name);

    CLastInputTick lastInput;
    mutable std::mutex mutex;
    std::unique_ptr<CIdleBackend> backend;
};
