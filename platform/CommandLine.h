#pragma once

#include <string>
#include <vector>

namespace zelta {

// The arguments after the program name, as 8-bit texts: as given on Linux; on Windows, where the
// system keeps them in UTF-16, converted to UTF-8, so no name is cut down to the ANSI code page.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Standard output and error carry the program's bytes unchanged (no CR added before LF on
// Windows), and a Windows console shows them as UTF-8.
void prepareStandardStreams();

} // namespace zelta
