/*
 * Starts Xvfb with a pipe on which it reports the display number it picked, and stops it again
 * when no number arrives.
 */
#include "tests/idle/Xvfb.h"

#include <unistd.h>

namespace zelta {

bool Xvfb::start(const std::string& screen)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    const bool started = m_server.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset",
                                         "-nolisten", "tcp", "-screen", "0", screen},
                                        fds[1]);
    ::close(fds[1]);
    std::string number;
    // The write end is closed here by now, so a server that dies ends the read at once.
    const bool ready = started && readLineWithin(fds[0], number, 15000) && !number.empty();
    ::close(fds[0]);
    if (!ready) {
        m_server.stop();
        return false;
    }
    m_display = ":" + number;
    return true;
}

} // namespace zelta
