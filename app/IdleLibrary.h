#pragma once

#include "mainwindow/IdleSource.h"

namespace zelta {

// The idle library libZeltaIdleUI, linked when the program is loaded.
class IdleLibrary : public IdleSource
{
public:
    bool init() override;
    void term() override;
    std::uint32_t lastInputTick() const override;
    void setLastInputTick(std::uint32_t tick) override;
};

} // namespace zelta
