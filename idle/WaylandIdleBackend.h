#pragma once

#include "idle/IdleBackend.h"
#include "idle/NotifyTracker.h"
#include "idle/WaylandConnection.h"

#include <atomic>
#include <cstdint>
#include <thread>

struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

namespace zelta {

// The compositor's idle notifications on a connection and an event thread of our own, so no
// toolkit event loop is needed. Of what the compositor offers it takes, best first:
// ext-idle-notify-v1's input-only notification (version 2), which a playing video that inhibits
// idling does not hold back; ext-idle-notify-v1's plain notification; KDE's org_kde_kwin_idle,
// the only one of many wlroots compositors. The last two fall silent while a window inhibits
// idling, on KWin 5.27 and sway alike. Beside the notification the tracker may want a probe of the
// same kind (see NotifyTracker). A lost compositor is looked for again every second.
class WaylandIdleBackend : public IdleBackend
{
public:
    ~WaylandIdleBackend() override { stop(); }
    const char* name() const override { return "wayland"; }
    bool start(LastInputTick& sink, IdleClock::time_point deadline) override;
    void stop() override;
    std::string detail() const override;

private:
    enum Source
    {
        None,
        InputIdle,
        Idle,
        KdeIdle
    };

    static void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                         std::uint32_t version);
    static void onGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
    void idled();
    void resumed();
    // Makes or drops the probe as the tracker wants it; the time until it wants one, -1 for none.
    int updateProbe();
    void dropProbe();

    bool connect(IdleClock::time_point deadline);
    void run();
    void release();

    LastInputTick* m_lastInput = nullptr;
    NotifyTracker m_tracker;
    WaylandConnection m_connection;
    wl_registry* m_registry = nullptr;
    wl_seat* m_seat = nullptr;
    ext_idle_notifier_v1* m_notifier = nullptr;
    ext_idle_notification_v1* m_notification = nullptr;
    org_kde_kwin_idle* m_kdeIdle = nullptr;
    org_kde_kwin_idle_timeout* m_kdeTimeout = nullptr;
    ext_idle_notification_v1* m_probe = nullptr;
    org_kde_kwin_idle_timeout* m_kdeProbe = nullptr;
    std::atomic<Source> m_source{None};
    std::thread m_thread;
};

} // namespace zelta
