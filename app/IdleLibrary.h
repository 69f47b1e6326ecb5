#pragma once

#include "mainwnd/IdleSource.h"

// The idle library libZeltaIdleUI, linked when the program is loaded.
class CIdleLibrary : public CIdleSource
{
public:
    bool Init() override;
    void Term() override;
    std::uint32_t LastInputTick() const override;
    void SetLastInputTick(std::uint32_t tick) override;
};
