#pragma once

#include <chrono>
#include <thread>

namespace zelta {

// Waits for something another thread or process does (a poll, a server's answer), at most
// timeoutMs. Nothing here lets simulated time pass.
template <typename Predicate> bool waitFor(Predicate done, int timeoutMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace zelta
