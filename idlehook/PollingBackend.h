#pragma once

#include "idlehook/IdleBackend.h"
#include "idlehook/IdleTracker.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// A backend that asks the desktop "how long has the user been idle" twice a second on a thread
// of its own: enough for one-second accuracy, and a couple of cheap queries a second cost nothing
// measurable. A lost connection is retried at each poll.
class CPollingBackend : public CIdleBackend
{
public:
    static constexpr std::chrono::milliseconds period{500};

    bool Start(CLastInputTick& lastInput) final;
    void Stop() final;

protected:
    // Derived classes call Stop() in their destructor: the thread uses their members.
    virtual bool Connect() = 0;
    virtual void Disconnect() = 0;
    virtual bool QueryIdle(std::uint64_t& idleMs) = 0;

private:
    void Run();
    void Poll();

    CLastInputTick* lastInput = nullptr;
    CIdleTracker tracker;
    bool connected = false;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
};
