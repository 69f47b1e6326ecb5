/*
 * Starts a dbus-daemon that reports its address through a pipe, and stops it again unless a
 * non-empty line arrives within 15 seconds.
 */
#include "tests/idle/PrivateBus.h"

#include <unistd.h>

namespace zelta {

bool PrivateBus::start()
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    const bool started = m_daemon.start(
        {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=" + std::to_string(fds[1])},
        fds[1]);
    ::close(fds[1]);
    // The parent's write end is already closed, so a daemon that exits early produces end of file.
    const bool ready = started && readLineWithin(fds[0], m_address, 15000) && !m_address.empty();
    ::close(fds[0]);
    if (!ready) {
        m_daemon.stop();
        return false;
    }
    return true;
}

} // namespace zelta
