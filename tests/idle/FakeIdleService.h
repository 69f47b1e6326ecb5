#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <systemd/sd-bus.h>
#include <thread>

namespace zelta {

// Stands in for the desktop's idle services on a private bus. It reports the idle time as the
// fake tick minus the last input the test set, the way a real service measures it.
class FakeIdleService
{
public:
    FakeIdleService() = default;
    ~FakeIdleService() { stop(); }
    FakeIdleService(const FakeIdleService&) = delete;
    FakeIdleService& operator=(const FakeIdleService&) = delete;

    bool start(const std::string& busAddress, bool mutter, bool screenSaver);
    void stop();
    void setLastInput(std::uint32_t tick) { m_lastInput = tick; }
    // Idle queries answered so far.
    int calls() const { return m_calls; }

private:
    static int onMessage(sd_bus_message* message, void* data, sd_bus_error* error);
    void run();

    sd_bus* m_bus = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<std::uint32_t> m_lastInput{0};
    std::atomic<int> m_calls{0};
};

} // namespace zelta
