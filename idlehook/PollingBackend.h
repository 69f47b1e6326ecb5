#pragma once

#include "idlehook/IdleBackend.h"
#include "idlehook/IdleTracker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// A backend that asks the desktop "how long has the user been idle" twice a second on a thread
// of its own: enough for one-second accuracy, and a couple of cheap queries a second cost nothing
// measurable. Connecting and every query happen on that thread; Start waits for the first answer
// until its deadline, and Stop cuts the connection's socket so a server that stopped answering
// cannot hold either up. A lost connection is retried at each poll.
class CPollingBackend : public CIdleBackend
{
public:
    static constexpr std::chrono::milliseconds period{500};

    bool Start(CLastInputTick& sink, IdleClock::time_point deadline) final;
    void Stop() final;
    bool ServerLastInput(std::uint32_t& tick) const final;

protected:
    // Derived classes call Stop() in their destructor: the thread uses their members. Connect
    // sets problem when it fails.
    virtual bool Connect(IdleClock::time_point deadline) = 0;
    virtual void Disconnect() = 0;
    virtual bool QueryIdle(std::uint64_t& idleMs, IdleClock::time_point deadline) = 0;

    // The socket the thread waits on, so Stop can cut it; false when Stop came first.
    bool Watch(int fd);
    // Before the socket is closed.
    void Unwatch();

private:
    enum class Started
    {
        Pending,
        Yes,
        No
    };

    void Run(IdleClock::time_point deadline);
    void Poll();
    void Interrupt();
    void Remember(std::uint32_t now, std::uint64_t idleMs);

    CLastInputTick* lastInput = nullptr;
    CIdleTracker tracker;
    bool connected = false;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    Started started = Started::Pending;
    std::mutex socketMutex;
    int socket = -1;
    bool interrupted = false;
    std::atomic<bool> hasReading{false};
    std::atomic<std::uint32_t> serverLastInput{0};
};
