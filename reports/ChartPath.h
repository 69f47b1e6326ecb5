#pragma once

#include <string>

// The chart's file kind comes from its name's ending, letters in any case.
bool IsSvgPath(const std::string& path);
bool IsPngPath(const std::string& path);
