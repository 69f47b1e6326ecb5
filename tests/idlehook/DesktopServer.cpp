/*
 * Locates helper programs beside the running test binary, and repeats a command until it succeeds
 * or time runs out.
 */
#include "tests/idlehook/DesktopServer.h"

#include "tests/idlehook/WaitFor.h"

#include <filesystem>

std::string testProgramFolder()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

bool waitForCommand(const std::vector<std::string>& argv, int timeoutMs)
{
    return waitFor([&] { return runCommand(argv, 2000) == 0; }, timeoutMs);
}
