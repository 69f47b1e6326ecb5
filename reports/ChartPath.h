#pragma once

#include <string>

namespace zelta {

// The chart's file kind comes from its name's ending, letters in any case.
bool isSvgPath(const std::string& path);
bool isPngPath(const std::string& path);

} // namespace zelta
