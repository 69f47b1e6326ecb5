#include "tests/idlehook/DesktopServer.h"

#include "tests/idlehook/WaitFor.h"

#include <filesystem>

std::string TestProgramFolder()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

bool WaitForCommand(const std::vector<std::string>& argv, int timeoutMs)
{
    return WaitFor([&] { return RunCommand(argv, 2000) == 0; }, timeoutMs);
}
