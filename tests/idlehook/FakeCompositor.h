#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct wl_display;
struct wl_resource;

// A compositor with nothing but a seat and, if asked, an ext-idle-notify-v1 notifier, listening on
// a socket in the test's own runtime folder. The test decides when the seat is idle.
class CFakeCompositor
{
public:
    CFakeCompositor() = default;
    ~CFakeCompositor();
    CFakeCompositor(const CFakeCompositor&) = delete;
    CFakeCompositor& operator=(const CFakeCompositor&) = delete;

    // notifierVersion 0 offers no notifier at all.
    bool Start(std::uint32_t notifierVersion);
    const std::string& SocketName() const { return socketName; }
    void SendIdled();
    void SendResumed();

    // 0 before any request, 1 get_idle_notification, 2 get_input_idle_notification.
    std::atomic<int> requestKind{0};
    std::atomic<std::uint32_t> requestTimeout{0};

private:
    static void BindSeat(struct wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
    static void BindNotifier(struct wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
    static void CreateNotification(struct wl_client* client, wl_resource* notifier, std::uint32_t id,
                                   std::uint32_t timeout, int kind);
    void Post(std::function<void()> job);
    void Run();

    wl_display* display = nullptr;
    std::string socketName;
    wl_resource* notification = nullptr;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::deque<std::function<void()>> jobs;
};
