#pragma once

#include <string>

namespace zelta {

// The machine-wide defaults that come with a program file at programPath. On Linux
// <prefix>/share/zelta/Zelta.conf, where prefix is the folder above the program's folder. The
// build tree has the same layout (build/bin/Zelta, build/share/zelta/Zelta.conf), so a built,
// an installed and a relocated program (~/.local, /opt/...) each find their own. On Windows the
// program's own folder holds Zelta.conf, as installed and as unpacked from the zip. Empty when
// the path names no folder.
std::string shippedDefaultsPath(const std::string& programPath);

} // namespace zelta
