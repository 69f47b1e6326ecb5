/*
 * Turns the compositor's idled and resumed events into the last-input tick. Start connects on the
 * caller's thread; then Run owns the connection, dispatches its events and reconnects after a
 * loss. The listeners set in Connect get this as their data and call Idled and Resumed, where the
 * tracker works out the tick. Stop ends and joins the thread before it releases anything, so the
 * two threads do not use the Wayland objects at the same time.
 */
#include "idlehook/WaylandIdleBackend.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "kde-idle-client-protocol.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <wayland-client.h>

namespace {
constexpr int reconnectMs = 1000;
}

bool CWaylandIdleBackend::Start(CLastInputTick& sink, IdleClock::time_point deadline)
{
    if (thread.joinable()) {
        return true;
    }
    lastInput = &sink;
    // Clears the interruption an earlier Stop left, which would end the first wait at once.
    connection.Rearm();
    if (!Connect(deadline)) {
        Release();
        return false;
    }
    try {
        thread = std::thread(&CWaylandIdleBackend::Run, this);
    } catch (const std::system_error&) {
        problem = "cannot start a thread";
        Release();
        return false;
    }
    return true;
}

// On failure the objects made so far stay in place. The caller must follow with Release, which
// also sets the pointers back to null so that the next attempt binds afresh.
bool CWaylandIdleBackend::Connect(IdleClock::time_point deadline)
{
    // The listeners are static because libwayland keeps the pointer it is given, not a copy.
    static const wl_registry_listener registryListener = {&OnGlobal, &OnGlobalRemove};
    static const ext_idle_notification_v1_listener notificationListener = {
        [](void* data, ext_idle_notification_v1*) { static_cast<CWaylandIdleBackend*>(data)->Idled(); },
        [](void* data, ext_idle_notification_v1*) { static_cast<CWaylandIdleBackend*>(data)->Resumed(); }};
    static const org_kde_kwin_idle_timeout_listener kdeListener = {
        [](void* data, org_kde_kwin_idle_timeout*) { static_cast<CWaylandIdleBackend*>(data)->Idled(); },
        [](void* data, org_kde_kwin_idle_timeout*) { static_cast<CWaylandIdleBackend*>(data)->Resumed(); }};

    if (!connection.Open(problem)) {
        return false;
    }
    registry = wl_display_get_registry(connection.Display());
    wl_registry_add_listener(registry, &registryListener, this);
    // The registry announces its globals during this wait, so OnGlobal has filled seat, notifier
    // and kdeIdle before the checks below.
    if (connection.Roundtrip(deadline) != CWaylandConnection::Wait::Events) {
        problem = "the compositor did not answer in time";
        return false;
    }
    if (!notifier && !kdeIdle) {
        problem = "the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle";
        return false;
    }
    if (!seat) {
        problem = "the compositor offers no wl_seat";
        return false;
    }
    const std::uint32_t timeout = CNotifyTracker::timeoutMs;
    Source chosen = None;
    // The input-only request exists from the version compared here; sending it on an object bound
    // to a lower one is a protocol error that ends the connection. The KDE protocol is used only
    // when there is no notifier at all.
    if (notifier && ext_idle_notifier_v1_get_version(notifier) >=
                        EXT_IDLE_NOTIFIER_V1_GET_INPUT_IDLE_NOTIFICATION_SINCE_VERSION) {
        notification = ext_idle_notifier_v1_get_input_idle_notification(notifier, timeout, seat);
        chosen = InputIdle;
    } else if (notifier) {
        notification = ext_idle_notifier_v1_get_idle_notification(notifier, timeout, seat);
        chosen = Idle;
    } else {
        kdeTimeout = org_kde_kwin_idle_get_idle_timeout(kdeIdle, seat, timeout);
        chosen = KdeIdle;
    }
    if (notification) {
        ext_idle_notification_v1_add_listener(notification, &notificationListener, this);
    } else {
        org_kde_kwin_idle_timeout_add_listener(kdeTimeout, &kdeListener, this);
    }
    // A compositor that refuses the request says so before this returns.
    if (connection.Roundtrip(deadline) != CWaylandConnection::Wait::Events) {
        problem = "the compositor did not answer in time";
        return false;
    }
    // The start slack counts from here: after a start at 10000, a first idled before 10750 is not
    // input, as 250 ms of time-out and 500 of slack must have passed.
    tracker.Start(lastInput->Now());
    // Set only now, so Detail names a source only after the whole setup has worked.
    source = chosen;
    problem.clear();
    return true;
}

void CWaylandIdleBackend::OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                                   const char* interface, std::uint32_t version)
{
    auto* self = static_cast<CWaylandIdleBackend*>(data);
    // The first seat announced is used and later ones are ignored. Version 1 is enough, since the
    // seat only serves as an argument to the idle requests.
    if (!self->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        self->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (!self->notifier && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
        // Binding above the version the compositor offers is a protocol error, and above the one
        // built in here its events would be unknown. An offer of 3 with 2 built in binds 2.
        const std::uint32_t bound = std::min<std::uint32_t>(version, ext_idle_notifier_v1_interface.version);
        self->notifier = static_cast<ext_idle_notifier_v1*>(
            wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, bound));
    } else if (!self->kdeIdle && std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
        self->kdeIdle = static_cast<org_kde_kwin_idle*>(
            wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
    }
}

// Has to exist although it does nothing: libwayland aborts on an event whose listener entry is
// null.
void CWaylandIdleBackend::OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

void CWaylandIdleBackend::Idled()
{
    std::uint32_t tick = 0;
    // The event comes a time-out after the input it tells of, so the tracker supplies an earlier
    // tick, or false when the event shows no input.
    if (tracker.OnIdled(lastInput->Now(), tick)) {
        lastInput->Advance(tick);
    }
}

void CWaylandIdleBackend::Resumed()
{
    lastInput->Advance(tracker.OnResumed(lastInput->Now()));
}

// While the user is away nothing arrives and the thread sleeps without a time-out.
void CWaylandIdleBackend::Run()
{
    bool connected = true;
    for (;;) {
        if (!connected) {
            if (connection.Sleep(reconnectMs)) {
                return;
            }
            // A Stop during this call makes the wait fail; the interruption lasts until Rearm, so
            // the next Sleep returns true and the thread ends.
            connected = Connect(IdleClock::now() + std::chrono::milliseconds(reconnectMs));
            if (!connected) {
                Release();
            }
            continue;
        }
        // Waiting without a limit is possible because Stop calls Interrupt. After ordinary events
        // the loop simply waits again.
        const CWaylandConnection::Wait result = connection.Dispatch(-1);
        if (result == CWaylandConnection::Wait::Interrupted) {
            return;
        }
        if (result == CWaylandConnection::Wait::Lost) {
            // The objects belong to the lost connection and cannot be used on the next one.
            Release();
            connected = false;
        }
    }
}

void CWaylandIdleBackend::Stop()
{
    if (thread.joinable()) {
        connection.Interrupt();
        // The thread may be inside a listener, so it has to end before the objects are destroyed.
        thread.join();
    }
    Release();
}

// Objects go before the ones they were made from, and the connection last, because destroying them
// still needs the display. Each pointer is checked and then cleared, so a second call, as from the
// destructor after Stop, does no harm.
void CWaylandIdleBackend::Release()
{
    source = None;
    if (notification) {
        ext_idle_notification_v1_destroy(notification);
        notification = nullptr;
    }
    if (notifier) {
        ext_idle_notifier_v1_destroy(notifier);
        notifier = nullptr;
    }
    if (kdeTimeout) {
        // Unlike a plain destroy, release also tells the compositor to drop its side of the
        // time-out.
        org_kde_kwin_idle_timeout_release(kdeTimeout);
        kdeTimeout = nullptr;
    }
    if (kdeIdle) {
        org_kde_kwin_idle_destroy(kdeIdle);
        kdeIdle = nullptr;
    }
    if (seat) {
        wl_seat_destroy(seat);
        seat = nullptr;
    }
    if (registry) {
        wl_registry_destroy(registry);
        registry = nullptr;
    }
    connection.Close();
}

std::string CWaylandIdleBackend::Detail() const
{
    switch (source.load()) {
    case InputIdle:
        return "ext-idle-notify-v1 version 2, input only";
    case Idle:
        return "ext-idle-notify-v1 version 1: no input is seen while a window inhibits idling";
    case KdeIdle:
        return "org_kde_kwin_idle: no input is seen while a window inhibits idling";
    // Also the state between a loss and the next successful reconnect.
    case None:
        break;
    }
    return "no compositor at the moment";
}
