#pragma once

#include <string>

namespace zelta {

// The user's Run key: the programs Windows starts with the user's session, one value each, its
// data the command line.

// The key's path below HKEY_CURRENT_USER, for messages.
std::string runKeyPath();
// False when the value is missing or not text.
bool readRunValue(const std::string& name, std::string& command);
// False with errno set when the value cannot be written.
bool writeRunValue(const std::string& name, const std::string& command);
// True when the value is gone, also when it was never there; false with errno set otherwise.
bool deleteRunValue(const std::string& name);

} // namespace zelta
