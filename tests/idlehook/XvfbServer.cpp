/*
 * Runs Xvfb as a desktop whose first start learns the display number from the server through a
 * pipe and whose later starts ask for that same number.
 */
#include "tests/idlehook/XvfbServer.h"

#include <unistd.h>

bool CXvfbServer::Start()
{
    const std::vector<std::string> options = {"-noreset", "-nolisten", "tcp", "-screen", "0", "320x240x24"};
    // On a restart the number is known, so there is no pipe to wait on, and an xdotool query that
    // succeeds shows the server is up.
    if (!display.empty()) {
        std::vector<std::string> argv = {"Xvfb", display};
        argv.insert(argv.end(), options.begin(), options.end());
        return process.Start(argv) &&
               WaitForCommand({"env", "DISPLAY=" + display, "xdotool", "getmouselocation"}, 20000);
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1])};
    argv.insert(argv.end(), options.begin(), options.end());
    const bool started = process.Start(argv, fds[1]);
    ::close(fds[1]);
    std::string number;
    const bool ready = started && ReadLineWithin(fds[0], number, 15000) && !number.empty();
    ::close(fds[0]);
    display = ":" + number;
    return ready;
}

bool CXvfbServer::Input()
{
    // The move is relative and not zero, so repeated calls keep moving the pointer.
    return RunCommand({"env", "DISPLAY=" + display, "xdotool", "mousemove_relative", "--", "3", "1"}) == 0;
}

CDesktopServer::Environment CXvfbServer::ClientEnvironment() const
{
    return {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", display}};
}
