#pragma once

#include "tests/idlehook/ChildProcess.h"

#include <string>

// A session bus of the test's own, so nothing reaches the user's real one.
class CPrivateBus
{
public:
    bool Start();
    const std::string& Address() const { return address; }

private:
    CChildProcess daemon;
    std::string address;
};
