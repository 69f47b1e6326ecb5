#pragma once

#include <string>

namespace zelta {

// Runs a shell command line, gives its exit code (-1 when it did not exit) and its output (both
// streams, standard error after standard output as they came).
int shell(const std::string& line, std::string& output);
// text as one word of a shell command line.
std::string shellWord(const std::string& text);

} // namespace zelta
