#pragma once

#include "platform/Clock.h"

class SystemClock : public Clock
{
public:
    std::int64_t now() const override;
    std::uint32_t tickCount() const override;
};
