/*
 * Runs a small Wayland server on its own thread, with a seat and an optional idle notifier. start
 * creates the display and its globals before the thread exists; from then on the test thread only
 * queues jobs, which run carries out between rounds of client requests. The first live
 * notification is the one that sendIdled and sendResumed address. Its pointer needs no lock,
 * because it is used on the server thread, or in the destructor after that thread has been joined.
 */
#include "tests/idle/FakeCompositor.h"

#include "ext-idle-notify-v1-server-protocol.h"

#include <unistd.h>
#include <wayland-server.h>

namespace zelta {

namespace {

void destroyResource(wl_client*, wl_resource* resource)
{
    wl_resource_destroy(resource);
}

const struct ext_idle_notification_v1_interface notificationImpl = {&destroyResource};

// Together with the pid this gives each compositor its own socket name, also when one process
// makes several.
int socketCount = 0;

} // namespace

FakeCompositor::~FakeCompositor()
{
    // The thread must end before the display is destroyed, since it dispatches on it. Destroying
    // the clients also runs the notification's destroy callback, which still uses this object.
    m_stopping = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_display) {
        wl_display_destroy_clients(m_display);
        wl_display_destroy(m_display);
    }
}

bool FakeCompositor::start(std::uint32_t notifierVersion)
{
    m_display = wl_display_create();
    m_socketName = "zelta-test-wl-" + std::to_string(::getpid()) + "-" + std::to_string(++socketCount);
    if (!m_display || wl_display_add_socket(m_display, m_socketName.c_str()) != 0 ||
        !wl_global_create(m_display, &wl_seat_interface, 1, this, &bindSeat)) {
        return false;
    }
    if (notifierVersion > 0 && !wl_global_create(m_display, &ext_idle_notifier_v1_interface,
                                                 int(notifierVersion), this, &bindNotifier)) {
        // No thread is running yet on these failures; the destructor releases the display.
        return false;
    }
    m_thread = std::thread(&FakeCompositor::run, this);
    return true;
}

void FakeCompositor::bindSeat(wl_client* client, void*, std::uint32_t version, std::uint32_t id)
{
    wl_resource* seat = wl_resource_create(client, &wl_seat_interface, int(version), id);
    wl_resource_set_implementation(seat, nullptr, nullptr, nullptr);
}

void FakeCompositor::bindNotifier(wl_client* client, void* data, std::uint32_t version, std::uint32_t id)
{
    // The entries must follow the protocol's request order: destroy, get_idle_notification,
    // get_input_idle_notification. It is static because libwayland keeps the pointer, not a copy.
    static const struct ext_idle_notifier_v1_interface notifierImpl = {
        &destroyResource,
        [](wl_client* c, wl_resource* notifier, std::uint32_t newId, std::uint32_t timeout, wl_resource*) {
            createNotification(c, notifier, newId, timeout, 1);
        },
        [](wl_client* c, wl_resource* notifier, std::uint32_t newId, std::uint32_t timeout, wl_resource*) {
            createNotification(c, notifier, newId, timeout, 2);
        }};
    wl_resource* notifier = wl_resource_create(client, &ext_idle_notifier_v1_interface, int(version), id);
    wl_resource_set_implementation(notifier, &notifierImpl, data, nullptr);
}

void FakeCompositor::createNotification(wl_client* client, wl_resource* notifier, std::uint32_t id,
                                        std::uint32_t timeout, int kind)
{
    auto* self = static_cast<FakeCompositor*>(wl_resource_get_user_data(notifier));
    wl_resource* notification = wl_resource_create(client, &ext_idle_notification_v1_interface,
                                                   wl_resource_get_version(notifier), id);
    // The callback runs on a destroy request and also when the client disconnects. The comparison
    // keeps a probe that goes away from clearing the notification in use.
    wl_resource_set_implementation(notification, &notificationImpl, self, [](wl_resource* resource) {
        auto* owner = static_cast<FakeCompositor*>(wl_resource_get_user_data(resource));
        if (owner->m_notification == resource) {
            owner->m_notification = nullptr;
        }
    });
    // One made beside the first is the backend's probe, which this compositor never tells anything.
    if (self->m_notification) {
        return;
    }
    self->m_notification = notification;
    // Stored before requestKind, so a test that sees a nonzero kind also finds the timeout that
    // came with it.
    self->requestTimeout = timeout;
    self->requestKind = kind;
}

void FakeCompositor::sendIdled()
{
    // Returns before the event is sent. The notification is looked up when the job runs, so one
    // destroyed meanwhile is skipped.
    post([this] {
        if (m_notification) {
            ext_idle_notification_v1_send_idled(m_notification);
        }
    });
}

void FakeCompositor::sendResumed()
{
    post([this] {
        if (m_notification) {
            ext_idle_notification_v1_send_resumed(m_notification);
        }
    });
}

void FakeCompositor::post(std::function<void()> job)
{
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
}

// libwayland-server is single-threaded: every call into it happens here.
void FakeCompositor::run()
{
    wl_event_loop* loop = wl_display_get_event_loop(m_display);
    while (!m_stopping) {
        // Waits at most 10 ms for clients, which bounds how long a queued job or the stop flag
        // goes unnoticed.
        wl_event_loop_dispatch(loop, 10);
        std::deque<std::function<void()>> ready;
        {
            // Jobs are taken out under the lock but run outside it, so post does not wait for
            // them.
            std::lock_guard lock(m_mutex);
            ready.swap(m_jobs);
        }
        for (auto& job : ready) {
            job();
        }
        // Events stay in the clients' buffers until flushed, so those the jobs just sent go out
        // here.
        wl_display_flush_clients(m_display);
    }
}

} // namespace zelta
