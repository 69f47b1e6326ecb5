#pragma once

#include <string>

namespace zelta {

// Where the program's help page is for a program file at programPath. A built program finds the
// page beside itself (its own path with the extension "html"); an installed one under
// <prefix>/share/doc/zelta/, where prefix is the folder above the program's folder. When neither
// file exists the first form is returned, so the caller's "cannot open" names the expected place.
std::string helpPagePath(const std::string& programPath);

} // namespace zelta
