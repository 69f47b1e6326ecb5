#pragma once

#include <atomic>
#include <cstdint>

namespace zelta {

using TickFunction = std::uint32_t (*)();

// Milliseconds of the monotonic clock cut to 32 bits: the program's own tick count.
std::uint32_t steadyTick();

// The one value the backends write and the program reads and overwrites. A single lock-free word:
// nobody waits. The program's writes always win; a backend only moves the value forward, so input
// from before what the program wrote (an event that arrives late) does not undo it.
class LastInputTick
{
public:
    explicit LastInputTick(TickFunction tickNow = steadyTick) : m_now(tickNow) {}

    std::uint32_t now() const { return m_now(); }
    std::uint32_t get() const { return m_value.load(std::memory_order_relaxed); }
    void store(std::uint32_t tick) { m_value.store(tick, std::memory_order_relaxed); }
    std::uint32_t exchange(std::uint32_t tick) { return m_value.exchange(tick, std::memory_order_relaxed); }
    // Stores tick when it is later than the value (in wrapping 32-bit time).
    void advance(std::uint32_t tick)
    {
        std::uint32_t old = m_value.load(std::memory_order_relaxed);
        while (std::int32_t(tick - old) > 0 &&
               !m_value.compare_exchange_weak(old, tick, std::memory_order_relaxed)) {
        }
    }

private:
    static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
    TickFunction m_now;
    std::atomic<std::uint32_t> m_value{0};
};

} // namespace zelta
