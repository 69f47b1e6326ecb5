/*
 * Runs one replaceable hook at normal process exit, through a single atexit registration that
 * reads whichever hook is set at that moment.
 */
#include "platform/ProcessEnd.h"

#include <atomic>
#include <cstdlib>

namespace zelta {

namespace {

std::atomic<void (*)()> endHook{nullptr};
std::atomic_flag hookRan = ATOMIC_FLAG_INIT;

extern "C" void RunEndHookAtExit()
{
    void (*hook)() = endHook.load();
    // The flag is touched only when a hook is set.
    if (hook && !hookRan.test_and_set()) {
        hook();
    }
}

} // namespace

void setProcessEndHook(void (*hook)())
{
    static const bool registered = std::atexit(RunEndHookAtExit) == 0;
    (void)registered;
    endHook = hook;
}

void clearProcessEndHook()
{
    endHook = nullptr;
}

} // namespace zelta
