#pragma once

#include <cstdint>

namespace zelta {

// The idle library as the program sees it: when the last keyboard or mouse input happened, as a
// tick of appClock().tickCount(). Tests drive it by hand.
class IdleSource
{
public:
    virtual ~IdleSource() = default;
    // Starts watching input; false when the desktop offers no source of input.
    virtual bool init() = 0;
    virtual void term() = 0;
    virtual std::uint32_t lastInputTick() const = 0;
    // Counts tick as the last input until real input is seen after it.
    virtual void setLastInputTick(std::uint32_t tick) = 0;
};

} // namespace zelta
