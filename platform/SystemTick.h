#pragma once

#include <cstdint>

namespace zelta {

// Milliseconds since an arbitrary start, cut to 32 bits: the platform's tick count, the one the
// idle library's last-input times are measured in.
std::uint32_t systemTick();

} // namespace zelta
