#pragma once

#include "idlehook/IdleTracker.h"

#include <cstdint>

// Derives the last input from a notification that says "idled" once the user has left the input
// alone for timeoutMs and "resumed" with the next input. Resumed is input at that moment; idled
// puts the last input timeoutMs before it. In between, while the user is active, all that is known
// is that some input came within the last timeoutMs (plus graceMs for an idled event still on its
// way), so a wake-up every wakeMs moves the tick forward to that bound. The value trails real
// input by at most timeoutMs + graceMs + wakeMs while the user is busy, and is exact once idled
// or resumed arrived.
class CNotifyTracker
{
public:
    static constexpr std::uint32_t timeoutMs = 1000;
    static constexpr std::uint32_t graceMs = 250;
    static constexpr std::uint32_t wakeMs = 500;

    // The notification was created at now; it starts out not idle.
    void Start(std::uint32_t now);
    bool OnIdled(std::uint32_t now, std::uint32_t& tick);
    // Always input: the tick is now.
    std::uint32_t OnResumed(std::uint32_t now);
    bool OnWake(std::uint32_t now, std::uint32_t& tick);
    // While idled nothing can change until resumed, so no wake-ups are needed.
    bool Active() const { return active; }

private:
    CIdleTracker tracker;
    bool active = true;
};
