/*
 * Holds what the headless desktop servers share: finding helper programs, retrying a command until
 * it succeeds, holding an idle inhibitor and sending input at a steady pace.
 */
#include "tests/idle/DesktopServer.h"

#include "tests/idle/WaitFor.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace zelta {

std::string testProgramFolder()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

bool waitForCommand(const std::vector<std::string>& argv, int timeoutMs)
{
    return waitFor([&] { return runCommand(argv, 2000) == 0; }, timeoutMs);
}

bool DesktopServer::startInhibitor()
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    // The env program sets the desktop's variables for the client alone, leaving the test's own
    // environment unchanged.
    std::vector<std::string> argv = {"env"};
    for (const auto& [name, value] : clientEnvironment()) {
        argv.push_back(name + "=" + value);
    }
    argv.insert(argv.end(), {testProgramFolder() + "/idle_wl_client", "inhibit", std::to_string(fds[1])});
    // The parent's copy of the write end is closed right after this, so a client that dies early
    // gives end of file at once instead of a ten-second wait.
    const bool started = m_inhibitor.start(argv, fds[1]);
    ::close(fds[1]);
    std::string line;
    const bool ready = started && readLineWithin(fds[0], line, 10000) && line == "ready";
    ::close(fds[0]);
    return ready;
}

bool DesktopServer::inputFor(int seconds, int intervalMs)
{
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    // Times are counted from the start, so the time input() takes does not add up: 1 second at 250
    // ms gives bursts at 0, 250, 500 and 750.
    for (auto next = start; next < end; next += std::chrono::milliseconds(intervalMs)) {
        std::this_thread::sleep_until(next);
        if (!input()) {
            return false;
        }
    }
    return true;
}

} // namespace zelta
