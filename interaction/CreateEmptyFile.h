#pragma once

#include <string>

namespace zelta {

class Prompter;

// Creates a missing list or protocol file. A file that exists already is left as it is (it may
// have appeared since the caller looked). Shows its own warning on failure.
bool createEmptyFile(const std::string& path, Prompter& prompter);

} // namespace zelta
