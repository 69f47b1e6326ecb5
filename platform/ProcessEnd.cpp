#include "platform/ProcessEnd.h"

#include <atomic>
#include <cstdlib>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace zelta {

namespace {

std::atomic<void (*)()> endHook{nullptr};
std::atomic<pid_t> hookProcess{0};
std::atomic_flag hookRan = ATOMIC_FLAG_INIT;
std::atomic<bool> hookDone{false};
thread_local bool runningHook = false;

// A broken display connection is often seen by two threads at once, and both end the process:
// the second waits for the first one's hook, or the process would end under it. The wait is
// bounded, so a hook stuck on a lock the second thread holds cannot keep the process alive.
void waitForTheHook()
{
    const timespec pause{0, 1000000};
    for (int i = 0; i < 10000 && !hookDone.load(); ++i) {
        ::nanosleep(&pause, nullptr);
    }
}

void runEndHook()
{
    void (*hook)() = endHook.load();
    if (!hook || ::getpid() != hookProcess.load() || runningHook) {
        return;
    }
    if (hookRan.test_and_set()) {
        waitForTheHook();
        return;
    }
    runningHook = true;
    hook();
    hookDone = true;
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
extern "C" void _exit(int status)
{
    zelta::runEndHook();
    for (;;) {
        ::syscall(SYS_exit_group, status);
    }
}
