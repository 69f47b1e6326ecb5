#pragma once

#include "idle/LastInputTick.h"

#include <chrono>
#include <string>
#include <utility>

namespace zelta {

using IdleClock = std::chrono::steady_clock;

// One source of "the user touched the keyboard or the mouse". A backend moves the last-input tick
// forward from its own thread when it sees real input, and nothing else moves it, so a value the
// program wrote stays until the next real input. It keeps watching when the server it asks goes
// away and comes back.
class IdleBackend
{
public:
    virtual ~IdleBackend() = default;
    virtual const char* name() const = 0;
    // False when this desktop lacks what the backend needs (problem() says what); nothing keeps
    // running then. Returns by the deadline whatever the server does.
    virtual bool start(LastInputTick& lastInput, IdleClock::time_point deadline) = 0;
    // Returns at once whatever the server does.
    virtual void stop() = 0;
    // What exactly the running backend listens to, where there is more than one way.
    virtual std::string detail() const { return {}; }
    // The last input as the server itself reports it, input from before the start included; false
    // where the server only tells of input from now on.
    virtual bool serverLastInput(std::uint32_t&) const { return false; }
    const std::string& problem() const { return m_problem; }

protected:
    void setProblem(std::string problem) { m_problem = std::move(problem); }

private:
    std::string m_problem;
};

} // namespace zelta
