#pragma once

#include "idlehook/IdleBackend.h"
#include "idlehook/NotifyTracker.h"

#include <cstdint>
#include <thread>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;

// The compositor's ext-idle-notify-v1 notifications on a connection and an event thread of our
// own, so no toolkit event loop is needed. Version 2's input-only notification is used where
// offered: an idle inhibitor (a playing video) is not input. See CNotifyTracker for the accuracy.
class CWaylandIdleBackend : public CIdleBackend
{
public:
    ~CWaylandIdleBackend() override { Stop(); }
    const char* Name() const override { return "wayland"; }
    bool Start(CLastInputTick& lastInput) override;
    void Stop() override;

private:
    static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                         std::uint32_t version);
    static void OnGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
    static void OnIdled(void* data, ext_idle_notification_v1* notification);
    static void OnResumed(void* data, ext_idle_notification_v1* notification);

    bool Connect();
    void Run();
    void Release();

    CLastInputTick* lastInput = nullptr;
    CNotifyTracker tracker;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* notifier = nullptr;
    ext_idle_notification_v1* notification = nullptr;
    int stopFd = -1;
    std::thread thread;
};
