/*
 * Turns signed decimal text into 32 bits by summing in 64 bits; value is written only on success.
 */
#include "platform/ProfileNumber.h"

namespace zelta {

bool parseProfileNumber(std::string_view text, std::int32_t& value)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so the sum never passes 42949672959 and cannot overflow,
        // however long the text is.
        if (magnitude > 0xFFFFFFFFLL) {
            return false;
        }
    }
    if (negative) {
        if (magnitude > 0x80000000LL) {
            return false;
        }
        value = static_cast<std::int32_t>(-magnitude);
    } else {
        // The upper unsigned half wraps: 4294967295 becomes -1.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    }
    return true;
}

} // namespace zelta
