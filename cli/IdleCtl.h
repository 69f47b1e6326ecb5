#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace zelta {

// zeltactl idle [--watch]: which source of input the idle library takes on this desktop, why it
// did not take the better ones, and how long the user has been idle, once or every second.
class IdleCtl
{
public:
    // Waits one second between readings; false ends the watch.
    using Pause = std::function<bool()>;

    IdleCtl(std::ostream& out, std::ostream& err, Pause pause)
        : m_out(out), m_err(err), m_pause(std::move(pause))
    {
    }

    int run(const std::vector<std::string>& args);
    // Sleeps a second; false once the process was asked to end (Ctrl+C, SIGTERM).
    static bool sleepUnlessInterrupted();

private:
    std::ostream& m_out;
    std::ostream& m_err;
    Pause m_pause;
};

} // namespace zelta
