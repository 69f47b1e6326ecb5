#pragma once

#include <string>

// The folder for the program's own files when the user has not chosen one: the program's folder
// when the user may write there (a copy that lives in a folder of its own), otherwise the
// per-user data folder, $XDG_DATA_HOME/Zelta/ (~/.local/share/Zelta/), created when missing.
// An installed program's folder belongs to the system. The result ends with '/'. On Windows the
// data folder is %LOCALAPPDATA%\Zelta\ and the result ends with '\'.
std::string DefaultFileFolder(const std::string& programFolder);

// $XDG_DATA_HOME/Zelta/, created when missing; ends with '/'.
std::string UserDataFolder();
