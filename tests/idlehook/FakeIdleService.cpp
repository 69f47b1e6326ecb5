/*
 * Answers the Mutter and freedesktop screen saver idle queries over sd-bus from one worker thread.
 * Start connects and claims the names before that thread exists, the thread then works the
 * connection alone, and Stop joins it before closing the bus. The test changes the input tick and
 * reads the call count meanwhile, so both are atomic.
 */
#include "tests/idlehook/FakeIdleService.h"

#include "tests/idlehook/FakeTick.h"

#include <systemd/sd-bus.h>

bool CFakeIdleService::Start(const std::string& busAddress, bool mutter, bool screenSaver)
{
    bool ok = sd_bus_new(&bus) >= 0 && sd_bus_set_address(bus, busAddress.c_str()) >= 0 &&
              sd_bus_set_bus_client(bus, 1) >= 0 && sd_bus_start(bus) >= 0;
    if (ok && mutter) {
        ok = sd_bus_request_name(bus, "org.gnome.Mutter.IdleMonitor", 0) >= 0 &&
             sd_bus_add_object(bus, nullptr, "/org/gnome/Mutter/IdleMonitor/Core", &OnMessage, this) >= 0;
    }
    if (ok && screenSaver) {
        ok = sd_bus_request_name(bus, "org.freedesktop.ScreenSaver", 0) >= 0 &&
             sd_bus_add_object(bus, nullptr, "/org/freedesktop/ScreenSaver", &OnMessage, this) >= 0;
    }
    if (!ok) {
        // No thread runs yet, so Stop just closes whatever part of the connection was made.
        Stop();
        return false;
    }
    stopping = false;
    thread = std::thread(&CFakeIdleService::Run, this);
    return true;
}

void CFakeIdleService::Stop()
{
    stopping = true;
    if (thread.joinable()) {
        thread.join();
    }
    if (bus) {
        sd_bus_flush_close_unref(bus);
        bus = nullptr;
    }
}

void CFakeIdleService::Run()
{
    while (!stopping) {
        const int processed = sd_bus_process(bus, nullptr);
        if (processed < 0) {
            return;
        }
        if (processed == 0) {
            // The timeout is in microseconds: the loop looks at stopping at least every 50 ms,
            // which bounds the join in Stop.
            sd_bus_wait(bus, 50'000);
        }
    }
}

int CFakeIdleService::OnMessage(sd_bus_message* message, void* data, sd_bus_error*)
{
    auto* self = static_cast<CFakeIdleService*>(data);
    // Unsigned subtraction holds across a wrap: tick 0x100 with last input 0xFFFFFF00 gives 0x200.
    const std::uint32_t idle = FakeTick() - self->lastInput;
    if (sd_bus_message_is_method_call(message, "org.gnome.Mutter.IdleMonitor", "GetIdletime")) {
        ++self->calls;
        return sd_bus_reply_method_return(message, "t", std::uint64_t(idle));
    }
    if (sd_bus_message_is_method_call(message, "org.freedesktop.ScreenSaver", "GetSessionIdleTime")) {
        ++self->calls;
        return sd_bus_reply_method_return(message, "u", idle);
    }
    // Zero tells sd-bus that the message was not handled here.
    return 0;
}
