/*
 * Answers idle-time queries over D-Bus as either or both of two desktop services. start connects
 * and claims the names, then hands the connection to a thread that calls onMessage for each
 * request. The test steers the answers through atomics, and stop joins that thread before closing
 * the connection it uses.
 */
#include "tests/idle/FakeIdleService.h"

#include "tests/idle/FakeTick.h"

#include <systemd/sd-bus.h>

namespace zelta {

bool FakeIdleService::start(const std::string& busAddress, bool mutter, bool screenSaver)
{
    bool ok = sd_bus_new(&m_bus) >= 0 && sd_bus_set_address(m_bus, busAddress.c_str()) >= 0 &&
              sd_bus_set_bus_client(m_bus, 1) >= 0 && sd_bus_start(m_bus) >= 0;
    if (ok && mutter) {
        ok = sd_bus_request_name(m_bus, "org.gnome.Mutter.IdleMonitor", 0) >= 0 &&
             sd_bus_add_object(m_bus, nullptr, "/org/gnome/Mutter/IdleMonitor/Core", &onMessage, this) >= 0;
    }
    if (ok && screenSaver) {
        ok = sd_bus_request_name(m_bus, "org.freedesktop.ScreenSaver", 0) >= 0 &&
             sd_bus_add_object(m_bus, nullptr, "/org/freedesktop/ScreenSaver", &onMessage, this) >= 0;
    }
    if (!ok) {
        stop();
        return false;
    }
    // stop leaves the flag set, so without this a restarted service's thread would end at once.
    m_stopping = false;
    m_thread = std::thread(&FakeIdleService::run, this);
    return true;
}

void FakeIdleService::stop()
{
    m_stopping = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_bus) {
        sd_bus_flush_close_unref(m_bus);
        m_bus = nullptr;
    }
}

void FakeIdleService::run()
{
    while (!m_stopping) {
        const int processed = sd_bus_process(m_bus, nullptr);
        if (processed < 0) {
            return;
        }
        if (processed == 0) {
            // Sleeps up to 50 ms once nothing is pending, so stop waits about that long at worst.
            sd_bus_wait(m_bus, 50'000);
        }
    }
}

int FakeIdleService::onMessage(sd_bus_message* message, void* data, sd_bus_error*)
{
    auto* self = static_cast<FakeIdleService*>(data);
    // Unsigned subtraction stays right when the tick wraps: tick 100 with last input 4294967290
    // gives 106.
    const std::uint32_t idle = fakeTick() - self->m_lastInput;
    if (sd_bus_message_is_method_call(message, "org.gnome.Mutter.IdleMonitor", "GetIdletime")) {
        ++self->m_calls;
        // "t" reads a 64-bit variadic argument, hence the cast; "u" below takes the 32-bit value
        // as it is.
        return sd_bus_reply_method_return(message, "t", std::uint64_t(idle));
    }
    if (sd_bus_message_is_method_call(message, "org.freedesktop.ScreenSaver", "GetSessionIdleTime")) {
        ++self->m_calls;
        return sd_bus_reply_method_return(message, "u", idle);
    }
    // Zero tells sd-bus that the message was not handled here, so it goes on with its own
    // processing.
    return 0;
}

} // namespace zelta
