/*
 * Turns a Wayland compositor's idle and resume events into advances of the last-input tick.
 * start() makes the first connection on the caller's thread; run() then dispatches events on a
 * thread of its own, keeps the probe as the tracker wants it and reconnects after a loss. Listener
 * callbacks run inside the connection's waits, so on whichever thread is waiting. The caller
 * touches the tracker and the Wayland objects only before that thread starts or after stop() has
 * joined it; m_source is atomic because detail() reads it meanwhile.
 */
#include "idle/WaylandIdleBackend.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "kde-idle-client-protocol.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <wayland-client.h>

namespace zelta {

namespace {
// Serves both as the pause before an attempt to reconnect and as the time that attempt gets, so a
// failing round can take about two seconds.
constexpr int reconnectMs = 1000;
}

bool WaylandIdleBackend::start(LastInputTick& sink, IdleClock::time_point deadline)
{
    // The thread stays joinable while it looks for a lost compositor, so a second start succeeds
    // then too; the new sink is ignored.
    if (m_thread.joinable()) {
        return true;
    }
    m_lastInput = &sink;
    // stop() leaves the connection interrupted, which would end the waits in connect() early.
    m_connection.rearm();
    if (!connect(deadline)) {
        release();
        return false;
    }
    try {
        m_thread = std::thread(&WaylandIdleBackend::run, this);
    } catch (const std::system_error&) {
        setProblem("cannot start a thread");
        release();
        return false;
    }
    return true;
}

// Makes two round trips against one deadline: the first collects the globals through onGlobal(),
// the second lets a refusal of the notification surface. A failure leaves the objects made so far
// in place; both callers clean up with release().
bool WaylandIdleBackend::connect(IdleClock::time_point deadline)
{
    // The listeners are static because libwayland keeps the pointer to them, not a copy.
    static const wl_registry_listener registryListener = {&onGlobal, &onGlobalRemove};
    static const ext_idle_notification_v1_listener notificationListener = {
        [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdleBackend*>(data)->idled(); },
        [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdleBackend*>(data)->resumed(); }};
    static const org_kde_kwin_idle_timeout_listener kdeListener = {
        [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleBackend*>(data)->idled(); },
        [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleBackend*>(data)->resumed(); }};

    std::string failure;
    if (!m_connection.open(failure)) {
        setProblem(failure);
        return false;
    }
    m_registry = wl_display_get_registry(m_connection.display());
    wl_registry_add_listener(m_registry, &registryListener, this);
    if (m_connection.roundtrip(deadline) != WaylandConnection::Wait::Events) {
        setProblem("the compositor did not answer in time");
        return false;
    }
    if (!m_notifier && !m_kdeIdle) {
        setProblem("the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle");
        return false;
    }
    if (!m_seat) {
        setProblem("the compositor offers no wl_seat");
        return false;
    }
    const std::uint32_t timeout = NotifyTracker::timeoutMs;
    Source chosen = None;
    // The version asked here is the one onGlobal() bound, not the one offered: a notifier bound at
    // 2 gives the input-only notification, one bound at 1 the plain one.
    if (m_notifier && ext_idle_notifier_v1_get_version(m_notifier) >=
                          EXT_IDLE_NOTIFIER_V1_GET_INPUT_IDLE_NOTIFICATION_SINCE_VERSION) {
        m_notification = ext_idle_notifier_v1_get_input_idle_notification(m_notifier, timeout, m_seat);
        chosen = InputIdle;
    } else if (m_notifier) {
        m_notification = ext_idle_notifier_v1_get_idle_notification(m_notifier, timeout, m_seat);
        chosen = Idle;
    } else {
        m_kdeTimeout = org_kde_kwin_idle_get_idle_timeout(m_kdeIdle, m_seat, timeout);
        chosen = KdeIdle;
    }
    if (m_notification) {
        ext_idle_notification_v1_add_listener(m_notification, &notificationListener, this);
    } else {
        org_kde_kwin_idle_timeout_add_listener(m_kdeTimeout, &kdeListener, this);
    }
    // A compositor that refuses the request says so before this returns.
    if (m_connection.roundtrip(deadline) != WaylandConnection::Wait::Events) {
        setProblem("the compositor did not answer in time");
        return false;
    }
    // The flag is true for the two sources that an inhibiting window silences. m_source is set
    // only after the tracker has started, so detail() names no source before the connection is
    // complete.
    m_tracker.start(m_lastInput->now(), chosen != InputIdle);
    m_source = chosen;
    setProblem({});
    return true;
}

// The first global of each kind wins: with two seats, only the first one announced is watched.
void WaylandIdleBackend::onGlobal(void* data, wl_registry* registry, std::uint32_t name,
                                  const char* interface, std::uint32_t version)
{
    auto* self = static_cast<WaylandIdleBackend*>(data);
    if (!self->m_seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        self->m_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (!self->m_notifier && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
        // Binding above the version of either side is a protocol error, which would cost the
        // connection; the lower of the two is taken.
        const std::uint32_t bound = std::min<std::uint32_t>(version, ext_idle_notifier_v1_interface.version);
        self->m_notifier = static_cast<ext_idle_notifier_v1*>(
            wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, bound));
    } else if (!self->m_kdeIdle && std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
        self->m_kdeIdle = static_cast<org_kde_kwin_idle*>(
            wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
    }
}

// Must exist although it does nothing: libwayland aborts the program when an event arrives for a
// null handler.
void WaylandIdleBackend::onGlobalRemove(void*, wl_registry*, std::uint32_t) {}

void WaylandIdleBackend::idled()
{
    std::uint32_t tick = 0;
    if (m_tracker.onIdled(m_lastInput->now(), tick)) {
        m_lastInput->advance(tick);
    }
}

// Reached from the main notification and from the probe alike; the tracker works out the tick for
// both.
void WaylandIdleBackend::resumed()
{
    m_lastInput->advance(m_tracker.onResumed(m_lastInput->now()));
}

int WaylandIdleBackend::updateProbe()
{
    // The probe's idled comes in every gap of the input and also as an inhibitor goes: it tells
    // nothing. Only its resumed counts.
    static const ext_idle_notification_v1_listener probeListener = {
        [](void*, ext_idle_notification_v1*) {},
        [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdleBackend*>(data)->resumed(); }};
    static const org_kde_kwin_idle_timeout_listener kdeProbeListener = {
        [](void*, org_kde_kwin_idle_timeout*) {},
        [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleBackend*>(data)->resumed(); }};

    // 0 means the probe is due now. Any other value goes to dispatch() as its time-out: with 300
    // the probe is dropped and run() asks again after at most 300 ms, with -1 only an event wakes
    // it.
    const int delay = m_tracker.probeDelay(m_lastInput->now());
    if (delay != 0) {
        dropProbe();
        return delay;
    }
    // A standing probe is kept, since a new one on each pass would start its time-out afresh.
    if (m_probe || m_kdeProbe) {
        return -1;
    }
    const std::uint32_t timeout = NotifyTracker::probeTimeoutMs;
    switch (m_source.load()) {
    case InputIdle:
        m_probe = ext_idle_notifier_v1_get_input_idle_notification(m_notifier, timeout, m_seat);
        break;
    case Idle:
        m_probe = ext_idle_notifier_v1_get_idle_notification(m_notifier, timeout, m_seat);
        break;
    case KdeIdle:
        m_kdeProbe = org_kde_kwin_idle_get_idle_timeout(m_kdeIdle, m_seat, timeout);
        break;
    case None:
        break;
    }
    if (m_probe) {
        ext_idle_notification_v1_add_listener(m_probe, &probeListener, this);
    } else if (m_kdeProbe) {
        org_kde_kwin_idle_timeout_add_listener(m_kdeProbe, &kdeProbeListener, this);
    }
    return -1;
}

void WaylandIdleBackend::dropProbe()
{
    if (m_probe) {
        ext_idle_notification_v1_destroy(m_probe);
        m_probe = nullptr;
    }
    if (m_kdeProbe) {
        // The release request ends the time-out in the compositor as well; the plain destroy call
        // would free only the client's proxy.
        org_kde_kwin_idle_timeout_release(m_kdeProbe);
        m_kdeProbe = nullptr;
    }
}

// While the user is away nothing arrives and the thread sleeps without a time-out; while the user
// works without a pause it wakes a few times a second for the probe.
void WaylandIdleBackend::run()
{
    bool connected = true;
    for (;;) {
        if (!connected) {
            if (m_connection.sleep(reconnectMs)) {
                return;
            }
            connected = connect(IdleClock::now() + std::chrono::milliseconds(reconnectMs));
            if (!connected) {
                // Clears what the failed attempt bound. onGlobal() fills only null pointers, so
                // leftovers would keep the next attempt from binding the new connection's globals.
                release();
            }
            continue;
        }
        // The probe is updated before the wait because dispatch() also sends the request that this
        // queues. Events and Timeout both simply lead to the next round.
        const WaylandConnection::Wait result = m_connection.dispatch(updateProbe());
        if (result == WaylandConnection::Wait::Interrupted) {
            // Nothing is released here: stop() does that once it has joined the thread.
            return;
        }
        if (result == WaylandConnection::Wait::Lost) {
            release();
            connected = false;
        }
    }
}

void WaylandIdleBackend::stop()
{
    if (m_thread.joinable()) {
        // The interruption has to come before the join, as the thread may be in a wait without a
        // time limit. Releasing waits for the join because the thread uses the same objects.
        m_connection.interrupt();
        m_thread.join();
    }
    release();
}

// Proxies go before the connection they belong to. Each pointer is nulled, so a repeated call,
// such as stop() after a failed start(), does nothing more to them.
void WaylandIdleBackend::release()
{
    dropProbe();
    m_source = None;
    if (m_notification) {
        ext_idle_notification_v1_destroy(m_notification);
        m_notification = nullptr;
    }
    if (m_notifier) {
        ext_idle_notifier_v1_destroy(m_notifier);
        m_notifier = nullptr;
    }
    if (m_kdeTimeout) {
        org_kde_kwin_idle_timeout_release(m_kdeTimeout);
        m_kdeTimeout = nullptr;
    }
    if (m_kdeIdle) {
        org_kde_kwin_idle_destroy(m_kdeIdle);
        m_kdeIdle = nullptr;
    }
    if (m_seat) {
        // The seat is bound at version 1, which has no release request yet, so only the proxy is
        // destroyed.
        wl_seat_destroy(m_seat);
        m_seat = nullptr;
    }
    if (m_registry) {
        wl_registry_destroy(m_registry);
        m_registry = nullptr;
    }
    m_connection.close();
}

std::string WaylandIdleBackend::detail() const
{
    switch (m_source.load()) {
    case InputIdle:
        return "ext-idle-notify-v1 version 2, input only";
    case Idle:
        return "ext-idle-notify-v1 version 1: no input is seen while a window inhibits idling";
    case KdeIdle:
        return "org_kde_kwin_idle: no input is seen while a window inhibits idling";
    case None:
        break;
    }
    return "no compositor at the moment";
}

} // namespace zelta
