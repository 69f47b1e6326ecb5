#pragma once

#include "mainwindow/IdleSource.h"

#include <vector>

namespace zelta {

// The idle library driven by the test: the last input is whatever the test or the program set.
class FakeIdleSource : public IdleSource
{
public:
    bool init() override
    {
        ++inits;
        return initResult;
    }
    void term() override { ++terms; }
    std::uint32_t lastInputTick() const override { return lastInput; }
    void setLastInputTick(std::uint32_t tick) override
    {
        lastInput = tick;
        written.push_back(tick);
    }

    bool initResult = true;
    int inits = 0;
    int terms = 0;
    std::uint32_t lastInput = 0;
    std::vector<std::uint32_t> written;
};

} // namespace zelta
