#pragma once

#include "tests/idle/ChildProcess.h"

#include <string>

namespace zelta {

// A session bus of the test's own, so nothing reaches the user's real one.
class PrivateBus
{
public:
    bool start();
    const std::string& address() const { return m_address; }

private:
    ChildProcess m_daemon;
    std::string m_address;
};

} // namespace zelta
