#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct wl_client;
struct wl_display;
struct wl_resource;

namespace zelta {

// A compositor with nothing but a seat and, if asked, an ext-idle-notify-v1 notifier, listening on
// a socket in the test's own runtime folder. The test decides when the seat is idle.
class FakeCompositor
{
public:
    FakeCompositor() = default;
    ~FakeCompositor();
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

    // notifierVersion 0 offers no notifier at all.
    bool start(std::uint32_t notifierVersion);
    const std::string& socketName() const { return m_socketName; }
    void sendIdled();
    void sendResumed();

    // 0 before any request, 1 get_idle_notification, 2 get_input_idle_notification.
    std::atomic<int> requestKind{0};
    std::atomic<std::uint32_t> requestTimeout{0};

private:
    static void bindSeat(struct wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
    static void bindNotifier(struct wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
    static void createNotification(struct wl_client* client, wl_resource* notifier, std::uint32_t id,
                                   std::uint32_t timeout, int kind);
    void post(std::function<void()> job);
    void run();

    wl_display* m_display = nullptr;
    std::string m_socketName;
    wl_resource* m_notification = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_jobs;
};

} // namespace zelta
