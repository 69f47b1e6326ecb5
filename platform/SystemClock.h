/*
 * A Clock that reads the system's own time and tick count.
 */
#pragma once

#include "platform/Clock.h"

namespace zelta {

class SystemClock : public Clock
{
public:
    std::int64_t now() const override;
    std::uint32_t tickCount() const override;
};

} // namespace zelta
