#pragma once

#include "idlehook/LastInputTick.h"

#include <chrono>
#include <string>

using IdleClock = std::chrono::steady_clock;

// One source of "the user touched the keyboard or the mouse". A backend moves the last-input tick
// forward from its own thread when it sees real input, and nothing else moves it, so a value the
// program wrote stays until the next real input. It keeps watching when the server it asks goes
// away and comes back.
class CIdleBackend
{
public:
    virtual ~CIdleBackend() = default;
    virtual const char* Name() const = 0;
    // False when this desktop lacks what the backend needs (Problem() says what); nothing keeps
    // running then. Returns by the deadline whatever the server does.
    virtual bool Start(CLastInputTick& lastInput, IdleClock::time_point deadline) = 0;
    // Returns at once whatever the server does.
    virtual void Stop() = 0;
    // What exactly the running backend listens to, where there is more than one way.
    virtual std::string Detail() const { return {}; }
    // The last input as the server itself reports it, input from before the start included; false
    // where the server only tells of input from now on.
    virtual bool ServerLastInput(std::uint32_t&) const { return false; }
    const std::string& Problem() const { return problem; }

protected:
    std::string problem;
};
