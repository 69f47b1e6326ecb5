/*
 * Supplies the default tick from a clock that changes to the wall time do not move.
 */
#include "idle/LastInputTick.h"

#include <chrono>

namespace zelta {

std::uint32_t steadyTick()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits, so the tick wraps about every 49.7 days.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

} // namespace zelta
