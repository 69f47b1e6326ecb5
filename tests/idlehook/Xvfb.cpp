/*
 * Starts Xvfb on a display number that the server picks itself and writes into a pipe, and stops
 * the process again if no number arrives within 15 seconds.
 */
#include "tests/idlehook/Xvfb.h"

#include <unistd.h>

bool CXvfb::Start(const std::string& screen)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    // The server inherits the write end; closing it here afterwards leaves the server's copy as
    // the one that matters.
    const bool started = server.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten",
                                       "tcp", "-screen", "0", screen},
                                      fds[1]);
    ::close(fds[1]);
    std::string number;
    const bool ready = started && ReadLineWithin(fds[0], number, 15000) && !number.empty();
    ::close(fds[0]);
    if (!ready) {
        server.Stop();
        return false;
    }
    display = ":" + number;
    return true;
}
