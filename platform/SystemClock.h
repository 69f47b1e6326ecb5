#pragma once

#include "platform/Clock.h"

class CSystemClock : public CClock
{
public:
    std::int64_t Now() const override;
    std::uint32_t TickCount() const override;
};
