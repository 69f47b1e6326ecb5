#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// zeltactl idle [--watch]: which source of input the idle library takes on this desktop, why it
// did not take the better ones, and how long the user has been idle, once or every second.
class CIdleCtl
{
public:
    // Waits one second between readings; false ends the watch.
    using Pause = std::function<bool()>;

    CIdleCtl(std::ostream& out, std::ostream& err, Pause pause) : out(out), err(err), pause(std::move(pause))
    {
    }

    int Run(const std::vector<std::string>& args);
    // Sleeps a second; false once the process was asked to end (Ctrl+C, SIGTERM).
    static bool SleepUnlessInterrupted();

private:
    std::ostream& out;
    std::ostream& err;
    Pause pause;
};
