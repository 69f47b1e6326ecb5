/*
 * Starts dbus-daemon and learns its address from a pipe, waiting up to 15 seconds. Without an
 * address the daemon is stopped and Start fails.
 */
#include "tests/idlehook/PrivateBus.h"

#include <unistd.h>

bool CPrivateBus::Start()
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    const bool started = daemon.Start(
        {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=" + std::to_string(fds[1])},
        fds[1]);
    ::close(fds[1]);
    const bool ready = started && ReadLineWithin(fds[0], address, 15000) && !address.empty();
    ::close(fds[0]);
    if (!ready) {
        daemon.Stop();
        return false;
    }
    return true;
}
