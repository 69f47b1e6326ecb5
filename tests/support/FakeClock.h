#pragma once

#include "platform/Clock.h"

// A clock that only moves when told to. Advance() moves the tick count along with the time.
class CFakeClock : public CClock
{
public:
    explicit CFakeClock(std::int64_t now = 0, std::uint32_t tick = 0) : now(now), tick(tick) {}

    std::int64_t Now() const override { return now; }
    std::uint32_t TickCount() const override { return tick; }

    void Set(std::int64_t seconds) { now = seconds; }
    void SetTick(std::uint32_t ms) { tick = ms; }
    void Advance(std::int64_t seconds)
    {
        now += seconds;
        tick += static_cast<std::uint32_t>(seconds * 1000);
    }
    void AdvanceMs(std::uint32_t ms)
    {
        tick += ms;
        now += ms / 1000;
    }

private:
    std::int64_t now;
    std::uint32_t tick;
};
