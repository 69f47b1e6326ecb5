#pragma once

#include "platform/Clock.h"

namespace zelta {

// A clock that only moves when told to. advance() moves the tick count along with the time.
class FakeClock : public Clock
{
public:
    explicit FakeClock(std::int64_t now = 0, std::uint32_t tick = 0) : m_now(now), m_tick(tick) {}

    std::int64_t now() const override { return m_now; }
    std::uint32_t tickCount() const override { return m_tick; }

    void set(std::int64_t seconds) { m_now = seconds; }
    void setTick(std::uint32_t ms) { m_tick = ms; }
    void advance(std::int64_t seconds)
    {
        m_now += seconds;
        m_tick += static_cast<std::uint32_t>(seconds * 1000);
    }
    void advanceMs(std::uint32_t ms)
    {
        m_tick += ms;
        m_now += ms / 1000;
    }

private:
    std::int64_t m_now;
    std::uint32_t m_tick;
};

} // namespace zelta
