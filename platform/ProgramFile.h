#pragma once

#include <string>

namespace zelta {

// The full path of the running program file, with links resolved; empty when the system does not
// tell. Tools that sit beside the program use it to find their companions.
std::string runningProgramPath();

} // namespace zelta
