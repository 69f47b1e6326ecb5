/*
 * Runs a headless sway in a temporary folder that serves as its home, runtime folder and config
 * place. Start makes the folder on first use, launches sway, finds the socket it opened and pings
 * it. Input and ClientEnvironment depend on the folder and socket name found there, so they are of
 * use only after Start.
 */
#include "tests/idlehook/SwayServer.h"

#include "tests/idlehook/WaitFor.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Must match the ids given to setpriv in Start, or sway could not enter its folder.
constexpr uid_t nobody = 65534;
}

CSwayServer::~CSwayServer()
{
    // Sway has to be gone before its folder is removed, or it could still write there.
    process.Stop();
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

bool CSwayServer::Start()
{
    if (folder.empty()) {
        // mkdtemp writes the final name over the X's, so it needs a string of its own to change.
        std::string path = (std::filesystem::temp_directory_path() / "zelta-sway-XXXXXX").string();
        if (!::mkdtemp(path.data())) {
            return false;
        }
        folder = path;
        std::ofstream(folder + "/config") << "output * resolution 640x480\n";
        // As root the folder is handed to the user sway will run as. Mode 0700 is what a runtime
        // folder must have.
        if ((::geteuid() == 0 && ::chown(folder.c_str(), nobody, nobody) != 0) ||
            ::chmod(folder.c_str(), 0700) != 0) {
            return false;
        }
    }
    // env -i drops the caller's variables, so a display or bus of the user's own session does not
    // reach sway.
    std::vector<std::string> argv = {"env",
                                     "-i",
                                     "PATH=/usr/bin:/bin",
                                     "XDG_RUNTIME_DIR=" + folder,
                                     "HOME=" + folder,
                                     "WLR_BACKENDS=headless",
                                     "WLR_LIBINPUT_NO_DEVICES=1",
                                     "WLR_RENDERER=pixman",
                                     "sway",
                                     "-c",
                                     folder + "/config"};
    if (::geteuid() == 0) {
        // Goes in front of env, so the user changes before anything else runs. The kernel clears a
        // parent-death signal when the user id changes, so setpriv sets it again.
        argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                   "--pdeathsig", "SIGKILL"});
    }
    const bool started = process.Start(argv);
    // sway picks the first free wayland-N itself.
    const bool listening =
        started && WaitFor(
                       [&] {
                           for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                               const std::string name = entry.path().filename().string();
                               // The socket test passes over the lock file, such as
                               // wayland-1.lock, that lies beside the socket.
                               if (name.rfind("wayland-", 0) == 0 && entry.is_socket()) {
                                   socketName = name;
                                   return true;
                               }
                           }
                           return false;
                       },
                       20000);
    // A socket file alone does not show that sway serves clients; an answered ping does.
    return listening && WaitForCommand({"env", "XDG_RUNTIME_DIR=" + folder, "WAYLAND_DISPLAY=" + socketName,
                                        TestProgramFolder() + "/idle_wl_client", "ping"},
                                       20000);
}

bool CSwayServer::Input()
{
    return RunCommand({"env", "XDG_RUNTIME_DIR=" + folder, "WAYLAND_DISPLAY=" + socketName, "wtype", "a"}) ==
           0;
}

CDesktopServer::Environment CSwayServer::ClientEnvironment() const
{
    // The bus address leads nowhere, which keeps the mutter and screensaver backends off the
    // user's real bus.
    return {{"XDG_RUNTIME_DIR", folder},
            {"WAYLAND_DISPLAY", socketName},
            {"DISPLAY", ""},
            {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus"}};
}
