#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <systemd/sd-bus.h>
#include <thread>

// Stands in for the desktop's idle services on a private bus. It reports the idle time as the
// fake tick minus the last input the test set, the way a real service measures it.
class CFakeIdleService
{
public:
    CFakeIdleService() = default;
    ~CFakeIdleService() { Stop(); }
    CFakeIdleService(const CFakeIdleService&) = delete;
    CFakeIdleService& operator=(const CFakeIdleService&) = delete;

    bool Start(const std::string& busAddress, bool mutter, bool screenSaver);
    void Stop();
    void SetLastInput(std::uint32_t tick) { lastInput = tick; }
    // Idle queries answered so far.
    int Calls() const { return calls; }

private:
    static int OnMessage(sd_bus_message* message, void* data, sd_bus_error* error);
    void Run();

    sd_bus* bus = nullptr;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<std::uint32_t> lastInput{0};
    std::atomic<int> calls{0};
};
