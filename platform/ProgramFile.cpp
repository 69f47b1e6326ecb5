/*
 * Reads the kernel's /proc/self/exe link to find the running program; a failed read gives an empty
 * string.
 */
#include "platform/ProgramFile.h"

#include <filesystem>
#include <system_error>

namespace zelta {

std::string runningProgramPath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

} // namespace zelta
