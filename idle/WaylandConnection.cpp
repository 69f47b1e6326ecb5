/*
 * Wraps a Wayland client connection so that waits on it can be limited in time and broken off.
 * After open(), dispatch() and roundtrip() send queued requests and run the listeners in the
 * calling thread; both need an open display. An eventfd, separate from the connection, is polled
 * beside the socket: interrupt() ends the current wait and later ones too, until rearm() clears
 * it.
 */
#include "idle/WaylandConnection.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

namespace zelta {

namespace {

// Connects to the compositor's socket directly: wl_display_connect would take a WAYLAND_SOCKET
// handed to the program for the toolkit's own connection.
int connectSocket(std::string& problem)
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) {
        problem = "WAYLAND_DISPLAY is not set";
        return -1;
    }
    std::string path = name;
    // A relative name is looked up in the runtime directory: wayland-0 with /run/user/1000 gives
    // /run/user/1000/wayland-0. An absolute one is used as it stands.
    if (name[0] != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime) {
            problem = "XDG_RUNTIME_DIR is not set";
            return -1;
        }
        path = std::string(runtime) + "/" + name;
    }
    sockaddr_un address{};
    // Keeps room for the terminating zero copied below: on Linux sun_path has 108 bytes, so 107
    // characters fit.
    if (path.size() >= sizeof address.sun_path) {
        problem = "socket path too long: " + path;
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        problem = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        problem = "no compositor at " + path + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

int millisecondsLeft(IdleClock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - IdleClock::now());
    // Never negative, because poll() takes a negative timeout as no limit. Fractions are cut, so
    // 0.9 ms left gives 0.
    return int(std::max<long long>(0, left.count()));
}

} // namespace

// Non-blocking, so rearm() returns at once when nothing was signalled. The descriptor lives as
// long as the object and so outlasts reconnects.
WaylandConnection::WaylandConnection() : m_stopFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WaylandConnection::~WaylandConnection()
{
    close();
    if (m_stopFd >= 0) {
        ::close(m_stopFd);
    }
}

bool WaylandConnection::open(std::string& problem)
{
    close();
    if (m_stopFd < 0) {
        problem = "eventfd failed";
        return false;
    }
    const int fd = connectSocket(problem);
    if (fd < 0) {
        return false;
    }
    // Once this succeeds the display owns fd, and wl_display_disconnect() closes it.
    m_display = wl_display_connect_to_fd(fd);
    if (!m_display) {
        problem = "wl_display_connect_to_fd failed";
        return false;
    }
    return true;
}

void WaylandConnection::close()
{
    if (m_display) {
        // Sends what is still queued, since disconnecting does not.
        wl_display_flush(m_display);
        wl_display_disconnect(m_display);
        m_display = nullptr;
    }
}

WaylandConnection::Wait WaylandConnection::dispatch(int timeoutMs)
{
    // The call refuses while events read earlier are still queued, so those are dispatched first;
    // otherwise poll() could sleep on events that have already arrived. Once it succeeds, each way
    // out has to read or cancel.
    while (wl_display_prepare_read(m_display) != 0) {
        if (wl_display_dispatch_pending(m_display) < 0) {
            return Wait::Lost;
        }
    }
    // A full socket buffer (EAGAIN) is no loss: the rest goes with the next flush.
    if (wl_display_flush(m_display) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(m_display);
        return Wait::Lost;
    }
    pollfd fds[2] = {{wl_display_get_fd(m_display), POLLIN, 0}, {m_stopFd, POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeoutMs);
    // Looked at before the display's socket, so a compositor that keeps sending cannot hold up an
    // interrupt.
    if (ready > 0 && fds[1].revents) {
        wl_display_cancel_read(m_display);
        return Wait::Interrupted;
    }
    if (ready > 0 && (fds[0].revents & POLLIN)) {
        if (wl_display_read_events(m_display) < 0 || wl_display_dispatch_pending(m_display) < 0) {
            return Wait::Lost;
        }
        return Wait::Events;
    }
    wl_display_cancel_read(m_display);
    // A signal counts as a timeout, though it may come early; roundtrip() then works out the time
    // left and waits again.
    if (ready < 0 && errno != EINTR) {
        return Wait::Lost;
    }
    if (ready > 0) {
        return Wait::Lost; // POLLHUP or POLLERR without data
    }
    return Wait::Timeout;
}

WaylandConnection::Wait WaylandConnection::roundtrip(IdleClock::time_point deadline)
{
    static const wl_callback_listener doneListener = {
        [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
    bool done = false;
    // The compositor answers a sync after handling the requests sent before it, so once done is
    // true the events those requests caused directly have been dispatched.
    wl_callback* callback = wl_display_sync(m_display);
    wl_callback_add_listener(callback, &doneListener, &done);
    Wait result = Wait::Events;
    while (!done) {
        const int left = millisecondsLeft(deadline);
        if (left == 0) {
            result = Wait::Timeout;
            break;
        }
        result = dispatch(left);
        if (result == Wait::Lost || result == Wait::Interrupted) {
            break;
        }
    }
    // Needed when the loop gives up early: a late answer would otherwise write to done after this
    // function has returned.
    wl_callback_destroy(callback);
    // done goes before result, as a dispatch() can run the callback and still end in a timeout or
    // an interrupt.
    return done ? Wait::Events : result;
}

bool WaylandConnection::sleep(int timeoutMs)
{
    // True when interrupted, false when the time ran out. It needs no open display, so it can also
    // serve between attempts to connect.
    pollfd fd{m_stopFd, POLLIN, 0};
    return ::poll(&fd, 1, timeoutMs) > 0;
}

void WaylandConnection::interrupt()
{
    // Adds 1 to the counter, which stays readable, so a call made before a wait begins ends that
    // wait too.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_stopFd, &one, sizeof one);
}

void WaylandConnection::rearm()
{
    // One read takes the counter to 0 however many interrupts came, for example from 3; at 0 the
    // read fails and nothing changes.
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(m_stopFd, &count, sizeof count);
}

} // namespace zelta
