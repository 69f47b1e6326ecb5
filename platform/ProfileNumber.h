#pragma once

#include <cstdint>
#include <string_view>

namespace zelta {

// Reads a profile number stored as text: optional sign and decimal digits, nothing else. Accepts
// what fits 32 bits either way, -2147483648 to 4294967295; the upper half of the unsigned range
// wraps to negative, as a 4-byte value read back as signed does.
bool parseProfileNumber(std::string_view text, std::int32_t& value);

} // namespace zelta
