/*
 * Runs Xvfb so that a restart comes back under the same display number. The first start lets the
 * server choose and reads the number from a pipe. Later starts pass it as an argument and, with no
 * report to read, ask xdotool until it gets an answer.
 */
#include "tests/idle/XvfbServer.h"

#include <unistd.h>

namespace zelta {

bool XvfbServer::start()
{
    const std::vector<std::string> options = {"-noreset", "-nolisten", "tcp", "-screen", "0", "320x240x24"};
    if (!m_display.empty()) {
        std::vector<std::string> argv = {"Xvfb", m_display};
        argv.insert(argv.end(), options.begin(), options.end());
        return m_process.start(argv) &&
               waitForCommand({"env", "DISPLAY=" + m_display, "xdotool", "getmouselocation"}, 20000);
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1])};
    argv.insert(argv.end(), options.begin(), options.end());
    const bool started = m_process.start(argv, fds[1]);
    ::close(fds[1]);
    std::string number;
    const bool ready = started && readLineWithin(fds[0], number, 15000) && !number.empty();
    ::close(fds[0]);
    // A reported 5 becomes ":5", the form that DISPLAY and the Xvfb command line both take.
    m_display = ":" + number;
    return ready;
}

bool XvfbServer::input()
{
    return runCommand({"env", "DISPLAY=" + m_display, "xdotool", "mousemove_relative", "--", "3", "1"}) == 0;
}

DesktopServer::Environment XvfbServer::clientEnvironment() const
{
    return {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", m_display}};
}

} // namespace zelta
