#pragma once

#include <string>

namespace zelta {

// The folder for the user's lists and protocol when the user has not chosen one: the per-user
// data folder, $XDG_DATA_HOME/Zelta/ (~/.local/share/Zelta/), created private (0700) when missing.
// A folder that exists keeps its permissions. The result ends with '/'. On Windows it is
// %LOCALAPPDATA%\Zelta\ and ends with '\'.
std::string userDataFolder();

} // namespace zelta
