/*
 * Reads the command line of the idle command, which takes one flag and no positional arguments,
 * and hands the streams and the pause on to startIdleWatch.
 */
#include "cli/IdleCtl.h"

#include "cli/ArgumentParser.h"
#include "cli/IdleWatch.h"
#include "cli/ZeltaCtl.h"
#include "platform/Interrupt.h"

#include <chrono>
#include <ostream>
#include <thread>

namespace zelta {

bool IdleCtl::sleepUnlessInterrupted()
{
    // Ten naps of 100 ms rather than one long sleep, so a request to end is noticed within about a
    // tenth of a second.
    for (int i = 0; i < 10 && !interruptRequested(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return !interruptRequested();
}

int IdleCtl::run(const std::vector<std::string>& args)
{
    bool watch = false;
    std::vector<std::string> positional;
    std::string message;
    if (!ArgumentParser().flag("watch", watch).parse(args, positional, message)) {
        return ZeltaCtl::wrongUsage(m_err, message);
    }
    if (!positional.empty()) {
        return ZeltaCtl::wrongUsage(m_err, "неизвестный параметр: " + positional[0]);
    }
    return startIdleWatch(m_out, m_err, m_pause, watch);
}

} // namespace zelta
