#pragma once

#include <string_view>

namespace zelta {

// A lock file is named after what it guards with this added: "<protocol>.lock" beside a protocol,
// "<name>.lock" for a named instance lock. Files that belong to a lock are named from it.
inline constexpr std::string_view lockFileSuffix = ".lock";

} // namespace zelta
