#pragma once

#include "idlehook/IdleBackend.h"

#include <string>

struct wl_display;

// A connection of the backend's own to the compositor named by WAYLAND_DISPLAY, whose every wait
// is bounded and ends early when Interrupt() is called from another thread. A stopped compositor
// accepts the connection and then never answers; libwayland's own waits would hang on it.
class CWaylandConnection
{
public:
    enum class Wait
    {
        Events,
        Timeout,
        Interrupted,
        Lost
    };

    CWaylandConnection();
    ~CWaylandConnection();
    CWaylandConnection(const CWaylandConnection&) = delete;
    CWaylandConnection& operator=(const CWaylandConnection&) = delete;

    // False with problem set when there is no compositor to talk to.
    bool Open(std::string& problem);
    void Close();
    wl_display* Display() const { return display; }
    // Sends what is queued and dispatches what arrives within timeoutMs (-1: no limit).
    Wait Dispatch(int timeoutMs);
    // Waits for the compositor to have handled every request sent so far.
    Wait Roundtrip(IdleClock::time_point deadline);
    // Sleeps up to timeoutMs unless interrupted; true when interrupted.
    bool Sleep(int timeoutMs);
    void Interrupt();
    // Clears an interruption, for a new start.
    void Rearm();

private:
    wl_display* display = nullptr;
    int stopFd = -1;
};
