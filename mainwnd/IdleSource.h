#pragma once

#include <cstdint>

// The idle library as the program sees it: when the last keyboard or mouse input happened, as a
// tick of AppClock().TickCount(). Tests drive it by hand.
class CIdleSource
{
public:
    virtual ~CIdleSource() = default;
    // Starts watching input; false when the desktop offers no source of input.
    virtual bool Init() = 0;
    virtual void Term() = 0;
    virtual std::uint32_t LastInputTick() const = 0;
    // Counts tick as the last input until real input is seen after it.
    virtual void SetLastInputTick(std::uint32_t tick) = 0;
};
