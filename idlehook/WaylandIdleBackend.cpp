#include "idlehook/WaylandIdleBackend.h"

#include "ext-idle-notify-v1-client-protocol.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>
#include <wayland-client.h>

namespace {

// Connects to the compositor's socket directly: wl_display_connect would take a WAYLAND_SOCKET
// handed to the program for the toolkit's own connection.
int ConnectSocket()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) {
        name = "wayland-0";
    }
    std::string path = name;
    if (name[0] != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime) {
            return -1;
        }
        path = std::string(runtime) + "/" + name;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool CWaylandIdleBackend::Start(CLastInputTick& sink)
{
    if (thread.joinable()) {
        return true;
    }
    lastInput = &sink;
    if (!Connect()) {
        Release();
        return false;
    }
    stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd < 0) {
        Release();
        return false;
    }
    try {
        thread = std::thread(&CWaylandIdleBackend::Run, this);
    } catch (const std::system_error&) {
        Release();
        return false;
    }
    return true;
}

bool CWaylandIdleBackend::Connect()
{
    static const wl_registry_listener registryListener = {&OnGlobal, &OnGlobalRemove};
    static const ext_idle_notification_v1_listener notificationListener = {&OnIdled, &OnResumed};

    const int fd = ConnectSocket();
    if (fd < 0) {
        return false;
    }
    display = wl_display_connect_to_fd(fd);
    if (!display) {
        return false;
    }
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, this);
    if (wl_display_roundtrip(display) < 0 || !seat || !notifier) {
        return false;
    }
    tracker.Start(lastInput->Now());
    const std::uint32_t timeout = CNotifyTracker::timeoutMs;
    if (ext_idle_notifier_v1_get_version(notifier) >=
        EXT_IDLE_NOTIFIER_V1_GET_INPUT_IDLE_NOTIFICATION_SINCE_VERSION) {
        notification = ext_idle_notifier_v1_get_input_idle_notification(notifier, timeout, seat);
    } else {
        notification = ext_idle_notifier_v1_get_idle_notification(notifier, timeout, seat);
    }
    ext_idle_notification_v1_add_listener(notification, &notificationListener, this);
    // A compositor that refuses the request says so before this returns.
    return wl_display_roundtrip(display) >= 0;
}

void CWaylandIdleBackend::OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                                   const char* interface, std::uint32_t version)
{
    auto* self = static_cast<CWaylandIdleBackend*>(data);
    if (!self->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        self->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (!self->notifier && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
        const std::uint32_t bound = std::min<std::uint32_t>(version, ext_idle_notifier_v1_interface.version);
        self->notifier = static_cast<ext_idle_notifier_v1*>(
            wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, bound));
    }
}

void CWaylandIdleBackend::OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

void CWaylandIdleBackend::OnIdled(void* data, ext_idle_notification_v1*)
{
    auto* self = static_cast<CWaylandIdleBackend*>(data);
    std::uint32_t tick = 0;
    if (self->tracker.OnIdled(self->lastInput->Now(), tick)) {
        self->lastInput->Store(tick);
    }
}

void CWaylandIdleBackend::OnResumed(void* data, ext_idle_notification_v1*)
{
    auto* self = static_cast<CWaylandIdleBackend*>(data);
    self->lastInput->Store(self->tracker.OnResumed(self->lastInput->Now()));
}

void CWaylandIdleBackend::Run()
{
    pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {stopFd, POLLIN, 0}};
    std::uint32_t lastWake = lastInput->Now();
    for (;;) {
        const std::uint32_t now = lastInput->Now();
        int timeout = -1;
        if (!tracker.Active()) {
            // Nothing changes until resumed: sleep without a time-out.
            lastWake = now;
        } else {
            if (now - lastWake >= CNotifyTracker::wakeMs) {
                lastWake = now;
                std::uint32_t tick = 0;
                if (tracker.OnWake(now, tick)) {
                    lastInput->Store(tick);
                }
            }
            timeout = int(CNotifyTracker::wakeMs - (now - lastWake));
        }
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                return;
            }
        }
        wl_display_flush(display);
        const int ready = ::poll(fds, 2, timeout);
        if ((ready < 0 && errno != EINTR) || (ready > 0 && fds[1].revents)) {
            wl_display_cancel_read(display);
            return;
        }
        if (ready > 0 && (fds[0].revents & POLLIN)) {
            if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
                return;
            }
        } else {
            wl_display_cancel_read(display);
            if (ready > 0 && (fds[0].revents & (POLLERR | POLLHUP))) {
                return;
            }
        }
    }
}

void CWaylandIdleBackend::Stop()
{
    if (thread.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stopFd, &one, sizeof one);
        thread.join();
    }
    Release();
}

void CWaylandIdleBackend::Release()
{
    if (notification) {
        ext_idle_notification_v1_destroy(notification);
        notification = nullptr;
    }
    if (notifier) {
        ext_idle_notifier_v1_destroy(notifier);
        notifier = nullptr;
    }
    if (seat) {
        wl_seat_destroy(seat);
        seat = nullptr;
    }
    if (registry) {
        wl_registry_destroy(registry);
        registry = nullptr;
    }
    if (display) {
        wl_display_flush(display);
        wl_display_disconnect(display);
        display = nullptr;
    }
    if (stopFd >= 0) {
        ::close(stopFd);
        stopFd = -1;
    }
}
