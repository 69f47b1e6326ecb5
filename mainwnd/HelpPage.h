#pragma once

#include <string>

// The help page beside the program: its path with the extension replaced by "html", or with
// ".html" added when the program's file name has no extension.
std::string HelpPagePath(const std::string& programPath);
