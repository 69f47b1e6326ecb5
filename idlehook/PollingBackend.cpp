/*
 * Runs a thread that connects, asks for the idle time once per period and advances the last-input
 * tick when the tracker sees new input. Start waits on wake until Run reports Yes or No or the
 * deadline passes; Stop wakes the thread, cuts its socket and joins it. mutex guards started and
 * stopping, socketMutex guards socket and interrupted.
 */
#include "idlehook/PollingBackend.h"

#if defined(_WIN32)
#include <winsock2.h>
#define SHUT_RDWR SD_BOTH
#else
#include <sys/socket.h>
#endif
#include <system_error>

bool CPollingBackend::Start(CLastInputTick& sink, IdleClock::time_point deadline)
{
    if (thread.joinable()) {
        return true;
    }
    lastInput = &sink;
    stopping = false;
    started = Started::Pending;
    hasReading = false;
    {
        // An earlier Stop leaves this set, and Watch would then turn down the new connection.
        std::lock_guard lock(socketMutex);
        interrupted = false;
    }
    try {
        thread = std::thread(&CPollingBackend::Run, this, deadline);
    } catch (const std::system_error&) {
        problem = "cannot start a thread";
        return false;
    }
    std::unique_lock lock(mutex);
    const bool answered = wake.wait_until(lock, deadline, [this] { return started != Started::Pending; });
    const bool running = answered && started == Started::Yes;
    // Stop locks the same mutex and joins a thread that needs it, so holding it here would
    // deadlock.
    lock.unlock();
    if (!running) {
        Stop();
        // Set after Stop has joined the thread, which may write problem too.
        if (!answered) {
            problem = "no answer in time";
        }
    }
    return running;
}

void CPollingBackend::Stop()
{
    if (thread.joinable()) {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // The notification wakes a thread that waits between polls; this one frees a thread
        // blocked on the socket.
        Interrupt();
        thread.join();
    }
    if (connected) {
        Disconnect();
        connected = false;
    }
}

bool CPollingBackend::Watch(int fd)
{
    std::lock_guard lock(socketMutex);
    socket = fd;
    // When Interrupt came first it had no socket to cut, so the caller must give up by itself.
    return !interrupted;
}

void CPollingBackend::Unwatch()
{
    // A closed descriptor's number can be reused, and Interrupt would then shut down some other
    // socket.
    std::lock_guard lock(socketMutex);
    socket = -1;
}

void CPollingBackend::Interrupt()
{
    std::lock_guard lock(socketMutex);
    interrupted = true;
    if (socket >= 0) {
        ::shutdown(socket, SHUT_RDWR);
    }
}

void CPollingBackend::Run(IdleClock::time_point deadline)
{
    std::uint64_t idleMs = 0;
    connected = Connect(deadline);
    if (connected && !QueryIdle(idleMs, deadline)) {
        Disconnect();
        connected = false;
    }
    const std::uint32_t now = lastInput->Now();
    std::unique_lock lock(mutex);
    started = connected ? Started::Yes : Started::No;
    wake.notify_all();
    if (!connected) {
        return;
    }
    tracker.Reset(now, idleMs);
    Remember(now, idleMs);
    while (!wake.wait_for(lock, period, [this] { return stopping; })) {
        // Poll may block on the server, and Stop needs the mutex to set stopping meanwhile.
        lock.unlock();
        Poll();
        lock.lock();
    }
}

void CPollingBackend::Poll()
{
    const auto deadline = IdleClock::now() + period;
    bool fresh = false;
    if (!connected) {
        if (!Connect(deadline)) {
            return;
        }
        connected = fresh = true;
    }
    std::uint64_t idleMs = 0;
    const std::uint32_t before = lastInput->Now();
    if (!QueryIdle(idleMs, deadline)) {
        Disconnect();
        connected = false;
        return;
    }
    const std::uint32_t after = lastInput->Now();
    Remember(before, idleMs);
    // After a reconnect the other side may have restarted with its own idea of the last input.
    if (fresh) {
        tracker.Reset(after, idleMs);
        return;
    }
    std::uint32_t tick = 0;
    // With 1000 ms idle at tick 5000, a reading of 200 at 5500 is below the expected 1500, so the
    // tick becomes 5300.
    if (tracker.Observe(before, after, idleMs, tick)) {
        lastInput->Advance(tick);
    }
}

void CPollingBackend::Remember(std::uint32_t now, std::uint64_t idleMs)
{
    serverLastInput = now - std::uint32_t(idleMs);
    hasReading = true;
}

bool CPollingBackend::ServerLastInput(std::uint32_t& tick) const
{
    tick = serverLastInput;
    return hasReading;
}
