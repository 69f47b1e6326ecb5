#include "idlehook/PollingBackend.h"

#include <system_error>

bool CPollingBackend::Start(CLastInputTick& sink)
{
    if (thread.joinable()) {
        return true;
    }
    if (!Connect()) {
        return false;
    }
    std::uint64_t idleMs = 0;
    const std::uint32_t now = sink.Now();
    if (!QueryIdle(idleMs)) {
        Disconnect();
        return false;
    }
    lastInput = &sink;
    connected = true;
    tracker.Reset(now, idleMs);
    stopping = false;
    try {
        thread = std::thread(&CPollingBackend::Run, this);
    } catch (const std::system_error&) {
        Disconnect();
        connected = false;
        return false;
    }
    return true;
}

void CPollingBackend::Stop()
{
    if (thread.joinable()) {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    if (connected) {
        Disconnect();
        connected = false;
    }
}

void CPollingBackend::Run()
{
    std::unique_lock lock(mutex);
    while (!wake.wait_for(lock, period, [this] { return stopping; })) {
        lock.unlock();
        Poll();
        lock.lock();
    }
}

void CPollingBackend::Poll()
{
    bool fresh = false;
    if (!connected) {
        if (!Connect()) {
            return;
        }
        connected = fresh = true;
    }
    std::uint64_t idleMs = 0;
    const std::uint32_t now = lastInput->Now();
    if (!QueryIdle(idleMs)) {
        Disconnect();
        connected = false;
        return;
    }
    // After a reconnect the other side may have restarted with its own idea of the last input.
    if (fresh) {
        tracker.Reset(now, idleMs);
        return;
    }
    std::uint32_t tick = 0;
    if (tracker.Observe(now, idleMs, tick)) {
        lastInput->Store(tick);
    }
}
