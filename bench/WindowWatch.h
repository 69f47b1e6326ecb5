#pragma once

#include <sys/types.h>

struct xcb_connection_t;

namespace zelta {

// Watches the X server of DISPLAY for the first window a given process maps on the root window.
class WindowWatch
{
public:
    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool connected() const { return m_connection != nullptr; }
    // Waits until a top-level window of the process is mapped; false after timeoutSeconds.
    bool waitForWindow(pid_t pid, double timeoutSeconds);

private:
    bool belongsTo(unsigned window, pid_t pid);

    xcb_connection_t* m_connection = nullptr;
    unsigned m_pidAtom = 0;
};

} // namespace zelta
