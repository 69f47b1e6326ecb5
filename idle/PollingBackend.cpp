/*
 * Runs the polling thread. start() launches run(), which connects, takes a first reading and
 * reports the outcome through m_started; after that poll() follows each wait of one period and
 * hands its reading to the tracker, which decides whether the tick moves. m_mutex guards the start
 * and stop handshake, m_socketMutex the socket that stop() cuts. run() holds neither while it
 * calls connect() or queryIdle(), so stop() can get through during a slow call.
 */
#include "idle/PollingBackend.h"

#if defined(_WIN32)
#include <winsock2.h>
#define SHUT_RDWR SD_BOTH
#else
#include <sys/socket.h>
#endif
#include <system_error>

namespace zelta {

bool PollingBackend::start(LastInputTick& sink, IdleClock::time_point deadline)
{
    // Already running: the sink given first stays in use.
    if (m_thread.joinable()) {
        return true;
    }
    m_lastInput = &sink;
    m_stopping = false;
    m_started = Started::Pending;
    m_hasReading = false;
    {
        std::lock_guard lock(m_socketMutex);
        // Left over from the last stop(), the flag would make watch() refuse the new connection.
        m_interrupted = false;
    }
    try {
        m_thread = std::thread(&PollingBackend::run, this, deadline);
    } catch (const std::system_error&) {
        setProblem("cannot start a thread");
        return false;
    }
    std::unique_lock lock(m_mutex);
    const bool answered = m_wake.wait_until(lock, deadline, [this] { return m_started != Started::Pending; });
    const bool running = answered && m_started == Started::Yes;
    lock.unlock();
    if (!running) {
        // Also joins a thread that ended by itself after a failed connection; otherwise the next
        // start() would take it for a running one.
        stop();
        if (!answered) {
            setProblem("no answer in time");
        }
    }
    return running;
}

void PollingBackend::stop()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            // Set under the mutex, so run() cannot miss it between checking its predicate and
            // going to sleep.
            m_stopping = true;
        }
        m_wake.notify_all();
        interrupt();
        m_thread.join();
    }
    // The thread has ended by now, so the connection can be touched here without a lock.
    if (m_connected) {
        disconnect();
        m_connected = false;
    }
}

bool PollingBackend::watch(int fd)
{
    std::lock_guard lock(m_socketMutex);
    m_socket = fd;
    // False when interrupt() ran before the socket was known and so had nothing to cut.
    return !m_interrupted;
}

void PollingBackend::unwatch()
{
    std::lock_guard lock(m_socketMutex);
    m_socket = -1;
}

void PollingBackend::interrupt()
{
    std::lock_guard lock(m_socketMutex);
    m_interrupted = true;
    if (m_socket >= 0) {
        ::shutdown(m_socket, SHUT_RDWR);
    }
}

void PollingBackend::run(IdleClock::time_point deadline)
{
    std::uint64_t idleMs = 0;
    m_connected = connect(deadline);
    if (m_connected && !queryIdle(idleMs, deadline)) {
        disconnect();
        m_connected = false;
    }
    const std::uint32_t now = m_lastInput->now();
    // Held until the first wait_for(), so start() cannot return success before the first reading
    // is stored.
    std::unique_lock lock(m_mutex);
    m_started = m_connected ? Started::Yes : Started::No;
    m_wake.notify_all();
    if (!m_connected) {
        return;
    }
    m_tracker.reset(now, idleMs);
    remember(now, idleMs);
    while (!m_wake.wait_for(lock, period, [this] { return m_stopping; })) {
        lock.unlock();
        poll();
        lock.lock();
    }
}

void PollingBackend::poll()
{
    // Reconnecting and asking share this one period.
    const auto deadline = IdleClock::now() + period;
    bool fresh = false;
    if (!m_connected) {
        if (!connect(deadline)) {
            return;
        }
        m_connected = fresh = true;
    }
    std::uint64_t idleMs = 0;
    const std::uint32_t before = m_lastInput->now();
    if (!queryIdle(idleMs, deadline)) {
        disconnect();
        m_connected = false;
        return;
    }
    const std::uint32_t after = m_lastInput->now();
    remember(before, idleMs);
    // After a reconnect the other side may have restarted with its own idea of the last input.
    if (fresh) {
        // Makes this reading the new baseline and leaves the tick as it was.
        m_tracker.reset(after, idleMs);
        return;
    }
    std::uint32_t tick = 0;
    if (m_tracker.observe(before, after, idleMs, tick)) {
        m_lastInput->advance(tick);
    }
}

void PollingBackend::remember(std::uint32_t now, std::uint64_t idleMs)
{
    // The subtraction may wrap: now 1000 with 3000 ms idle gives 4294965296, which is 2000 ms
    // before the wrap.
    m_serverLastInput = now - std::uint32_t(idleMs);
    m_hasReading = true;
}

bool PollingBackend::serverLastInput(std::uint32_t& tick) const
{
    tick = m_serverLastInput;
    return m_hasReading;
}

} // namespace zelta
