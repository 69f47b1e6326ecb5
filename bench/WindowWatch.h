#pragma once

#include <sys/types.h>

struct xcb_connection_t;

// Watches the X server of DISPLAY for the first window a given process maps on the root window.
class CWindowWatch
{
public:
    CWindowWatch();
    ~CWindowWatch();
    CWindowWatch(const CWindowWatch&) = delete;
    CWindowWatch& operator=(const CWindowWatch&) = delete;

    bool Connected() const { return connection != nullptr; }
    // Waits until a top-level window of the process is mapped; false after timeoutSeconds.
    bool WaitForWindow(pid_t pid, double timeoutSeconds);

private:
    bool BelongsTo(unsigned window, pid_t pid);

    xcb_connection_t* connection = nullptr;
    unsigned pidAtom = 0;
};
