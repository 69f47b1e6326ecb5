#pragma once

#include "idle/IdleBackend.h"

#include <string>

struct wl_display;

namespace zelta {

// A connection of the backend's own to the compositor named by WAYLAND_DISPLAY, whose every wait
// is bounded and ends early when interrupt() is called from another thread. A stopped compositor
// accepts the connection and then never answers; libwayland's own waits would hang on it.
class WaylandConnection
{
public:
    enum class Wait
    {
        Events,
        Timeout,
        Interrupted,
        Lost
    };

    WaylandConnection();
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    // False with problem set when there is no compositor to talk to.
    bool open(std::string& problem);
    void close();
    wl_display* display() const { return m_display; }
    // Sends what is queued and dispatches what arrives within timeoutMs (-1: no limit).
    Wait dispatch(int timeoutMs);
    // Waits for the compositor to have handled every request sent so far.
    Wait roundtrip(IdleClock::time_point deadline);
    // Sleeps up to timeoutMs unless interrupted; true when interrupted.
    bool sleep(int timeoutMs);
    void interrupt();
    // Clears an interruption, for a new start.
    void rearm();

private:
    wl_display* m_display = nullptr;
    int m_stopFd = -1;
};

} // namespace zelta
