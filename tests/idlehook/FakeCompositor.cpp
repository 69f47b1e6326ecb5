/*
 * A small Wayland server with a seat and, if asked for, the idle notifier, run by its own thread.
 * A client's request stores its resource, timeout and kind here; SendIdled and SendResumed queue
 * jobs that the thread turns into events on that resource. The display is built before the thread
 * starts and destroyed after it is joined, so libwayland is never entered by two threads at once.
 */
#include "tests/idlehook/FakeCompositor.h"

#include "ext-idle-notify-v1-server-protocol.h"

#include <unistd.h>
#include <wayland-server.h>

namespace {

// Destroying the resource also runs its destroy callback, which for a notification clears the
// stored pointer.
void DestroyResource(wl_client*, wl_resource* resource)
{
    wl_resource_destroy(resource);
}

const struct ext_idle_notification_v1_interface notificationImpl = {&DestroyResource};

int socketCount = 0;

} // namespace

CFakeCompositor::~CFakeCompositor()
{
    // Run sees the flag after its current round, whose wait for events is at most 10 ms.
    stopping = true;
    if (thread.joinable()) {
        thread.join();
    }
    if (display) {
        // Clients go while this object is still whole, because the destroy callbacks of their
        // resources reach into it.
        wl_display_destroy_clients(display);
        wl_display_destroy(display);
    }
}

bool CFakeCompositor::Start(std::uint32_t notifierVersion)
{
    display = wl_display_create();
    // The process id keeps parallel test programs apart and the counter keeps compositors within
    // one apart: process 4711 gets "zelta-test-wl-4711-1", then "-2".
    socketName = "zelta-test-wl-" + std::to_string(::getpid()) + "-" + std::to_string(++socketCount);
    if (!display || wl_display_add_socket(display, socketName.c_str()) != 0 ||
        !wl_global_create(display, &wl_seat_interface, 1, this, &BindSeat)) {
        return false;
    }
    // The version given is the highest that a client may bind; 0 leaves the notifier out and is no
    // error.
    if (notifierVersion > 0 && !wl_global_create(display, &ext_idle_notifier_v1_interface,
                                                 int(notifierVersion), this, &BindNotifier)) {
        return false;
    }
    thread = std::thread(&CFakeCompositor::Run, this);
    return true;
}

void CFakeCompositor::BindSeat(wl_client* client, void*, std::uint32_t version, std::uint32_t id)
{
    wl_resource* seat = wl_resource_create(client, &wl_seat_interface, int(version), id);
    wl_resource_set_implementation(seat, nullptr, nullptr, nullptr);
}

void CFakeCompositor::BindNotifier(wl_client* client, void* data, std::uint32_t version, std::uint32_t id)
{
    // The entries follow the order of the protocol's requests: destroy, the notification that
    // respects idle inhibitors (kind 1), and the input-only one that came with version 2 (kind 2).
    static const struct ext_idle_notifier_v1_interface notifierImpl = {
        &DestroyResource,
        [](wl_client* c, wl_resource* notifier, std::uint32_t newId, std::uint32_t timeout, wl_resource*) {
            CreateNotification(c, notifier, newId, timeout, 1);
        },
        [](wl_client* c, wl_resource* notifier, std::uint32_t newId, std::uint32_t timeout, wl_resource*) {
            CreateNotification(c, notifier, newId, timeout, 2);
        }};
    wl_resource* notifier = wl_resource_create(client, &ext_idle_notifier_v1_interface, int(version), id);
    wl_resource_set_implementation(notifier, &notifierImpl, data, nullptr);
}

void CFakeCompositor::CreateNotification(wl_client* client, wl_resource* notifier, std::uint32_t id,
                                         std::uint32_t timeout, int kind)
{
    auto* self = static_cast<CFakeCompositor*>(wl_resource_get_user_data(notifier));
    wl_resource* notification = wl_resource_create(client, &ext_idle_notification_v1_interface,
                                                   wl_resource_get_version(notifier), id);
    wl_resource_set_implementation(notification, &notificationImpl, self, [](wl_resource* resource) {
        auto* owner = static_cast<CFakeCompositor*>(wl_resource_get_user_data(resource));
        // A client may ask for a second notification before it drops the first. The check keeps
        // the end of the old one from clearing the new one.
        if (owner->notification == resource) {
            owner->notification = nullptr;
        }
    });
    self->notification = notification;
    self->requestTimeout = timeout;
    self->requestKind = kind;
}

void CFakeCompositor::SendIdled()
{
    // The pointer is tested when the job runs on the server thread, where it is also set and
    // cleared. Without a notification at that moment the event is dropped.
    Post([this] {
        if (notification) {
            ext_idle_notification_v1_send_idled(notification);
        }
    });
}

void CFakeCompositor::SendResumed()
{
    Post([this] {
        if (notification) {
            ext_idle_notification_v1_send_resumed(notification);
        }
    });
}

void CFakeCompositor::Post(std::function<void()> job)
{
    std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
}

// libwayland-server is single-threaded: every call into it happens here.
void CFakeCompositor::Run()
{
    wl_event_loop* loop = wl_display_get_event_loop(display);
    while (!stopping) {
        // The short limit matters because Post and the destructor do not wake the loop.
        wl_event_loop_dispatch(loop, 10);
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard lock(mutex);
            // Taking the whole queue under the lock and running it outside keeps Post from waiting
            // while events are sent.
            ready.swap(jobs);
        }
        for (auto& job : ready) {
            job();
        }
        // Events only collect in each client's buffer until they are flushed.
        wl_display_flush_clients(display);
    }
}
