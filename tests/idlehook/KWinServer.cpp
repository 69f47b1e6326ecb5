/*
 * Runs kwin_wayland as a child process and drives it through the idle_wl_client helper. Start
 * reuses the bus and the copied binary on later calls, so a restarted server comes back under the
 * same socket name and bus address. It reports success only once a client's ping has worked.
 */
#include "tests/idlehook/KWinServer.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

const char* const socketName = "zelta-kwin";

std::vector<std::string> Client(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"env", std::string("WAYLAND_DISPLAY=") + socketName,
                                     TestProgramFolder() + "/idle_wl_client"};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

} // namespace

bool CKWinServer::Start()
{
    if (!bus) {
        bus = std::make_unique<CPrivateBus>();
        if (!bus->Start()) {
            return false;
        }
    }
    if (binary.empty()) {
        binary = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/kwin_wayland";
        std::error_code error;
        std::filesystem::copy_file("/usr/bin/kwin_wayland", binary,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            return false;
        }
    }
    const bool started = process.Start(
        {"env", "DBUS_SESSION_BUS_ADDRESS=" + bus->Address(), "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1",
         "QT_QPA_PLATFORM=", binary, "--virtual", "--socket", socketName, "--no-lockscreen",
         "--no-global-shortcuts", "--no-kactivities", "--width", "640", "--height", "480"});
    return started && WaitForCommand(Client({"ping"}), 30000);
}

bool CKWinServer::Input()
{
    return RunCommand(Client({"motion", "3"})) == 0;
}

CDesktopServer::Environment CKWinServer::ClientEnvironment() const
{
    // The empty DISPLAY keeps the X backends out of the monitor's choice.
    return {{"WAYLAND_DISPLAY", socketName}, {"DISPLAY", ""}, {"DBUS_SESSION_BUS_ADDRESS", bus->Address()}};
}

bool CKWinServer::StartInhibitor()
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    // The client gets the pipe's write end as a number in its arguments and reports there once it
    // is ready.
    const bool started = inhibitor.Start(Client({"inhibit", std::to_string(fds[1])}), fds[1]);
    ::close(fds[1]);
    std::string line;
    // The write end here is already closed, so the pipe can reach end of file if the client exits
    // without a word.
    const bool ready = started && ReadLineWithin(fds[0], line, 10000) && line == "ready";
    ::close(fds[0]);
    return ready;
}
