#pragma once

#include "idle/IdleBackend.h"
#include "idle/IdleTracker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace zelta {

// A backend that asks the desktop "how long has the user been idle" twice a second on a thread
// of its own: enough for one-second accuracy, and a couple of cheap queries a second cost nothing
// measurable. Connecting and every query happen on that thread; start() waits for the first answer
// until its deadline, and stop() cuts the connection's socket so a server that stopped answering
// cannot hold either up. A lost connection is retried at each poll.
class PollingBackend : public IdleBackend
{
public:
    static constexpr std::chrono::milliseconds period{500};

    bool start(LastInputTick& sink, IdleClock::time_point deadline) final;
    void stop() final;
    bool serverLastInput(std::uint32_t& tick) const final;

protected:
    // Derived classes call stop() in their destructor: the thread uses their members. connect()
    // sets the problem when it fails.
    virtual bool connect(IdleClock::time_point deadline) = 0;
    virtual void disconnect() = 0;
    virtual bool queryIdle(std::uint64_t& idleMs, IdleClock::time_point deadline) = 0;

    // The socket the thread waits on, so stop() can cut it; false when stop() came first.
    bool watch(int fd);
    // Before the socket is closed.
    void unwatch();

private:
    enum class Started
    {
        Pending,
        Yes,
        No
    };

    void run(IdleClock::time_point deadline);
    void poll();
    void interrupt();
    void remember(std::uint32_t now, std::uint64_t idleMs);

    LastInputTick* m_lastInput = nullptr;
    IdleTracker m_tracker;
    bool m_connected = false;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    Started m_started = Started::Pending;
    std::mutex m_socketMutex;
    int m_socket = -1;
    bool m_interrupted = false;
    std::atomic<bool> m_hasReading{false};
    std::atomic<std::uint32_t> m_serverLastInput{0};
};

} // namespace zelta
