#include "platform/ProcessEnd.h"

#include <atomic>
#include <cstdlib>
#include <sys/syscall.h>
#include <unistd.h>

namespace zelta {

namespace {

std::atomic<void (*)()> endHook{nullptr};
std::atomic<pid_t> hookProcess{0};
std::atomic_flag hookRan = ATOMIC_FLAG_INIT;

void runEndHook()
{
    void (*hook)() = endHook.load();
    if (hook && ::getpid() == hookProcess.load() && !hookRan.test_and_set()) {
        hook();
    }
}

extern "C" void RunEndHookAtExit()
{
    runEndHook();
}

} // namespace

void setProcessEndHook(void (*hook)())
{
    static const bool registered = std::atexit(RunEndHookAtExit) == 0;
    (void)registered;
    hookProcess = ::getpid();
    endHook = hook;
}

void clearProcessEndHook()
{
    endHook = nullptr;
}

} // namespace zelta

// Replaces the C library's _exit for the whole program (the link exports it, so the libraries and
// plugins loaded later call this one). exit() reaches the kernel by another way and is covered by
// the atexit handler above.
extern "C" [[noreturn]] void _exit(int status)
{
    zelta::runEndHook();
    for (;;) {
        ::syscall(SYS_exit_group, status);
    }
}
