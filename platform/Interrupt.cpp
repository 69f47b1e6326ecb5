/*
 * Turns SIGINT and SIGTERM into a flag that the caller has to poll.
 */
#include "platform/Interrupt.h"

#include <atomic>
#include <csignal>

namespace zelta {

namespace {

std::atomic<bool> interrupted{false};

void onSignal(int)
{
    interrupted = true;
}

} // namespace

bool interruptRequested()
{
    // The static initialiser runs once, so later calls only read the flag.
    static const bool installed = [] {
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        return true;
    }();
    (void)installed;
    return interrupted;
}

} // namespace zelta
