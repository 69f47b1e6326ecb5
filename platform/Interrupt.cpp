#include "platform/Interrupt.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> interrupted{false};

void OnSignal(int)
{
    interrupted = true;
}

} // namespace

bool InterruptRequested()
{
    static const bool installed = [] {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        return true;
    }();
    (void)installed;
    return interrupted;
}
