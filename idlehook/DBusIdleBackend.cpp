/*
 * Asks a session bus service for its idle time with one blocking method call per query. Connect()
 * opens the bus and registers its descriptor with Watch(); QueryIdle() builds the call, bounds it
 * by the deadline and reads the one number the method returns.
 */
#include "idlehook/DBusIdleBackend.h"

#include <algorithm>
#include <systemd/sd-bus.h>

namespace {

// A deadline already past gives 1 microsecond, so the call fails quickly instead of getting the
// default.
std::uint64_t MicrosecondsLeft(IdleClock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - IdleClock::now());
    // sd-bus takes 0 for its own default of 25 s.
    return std::uint64_t(std::max<long long>(1, left.count()));
}

} // namespace

bool CDBusIdleBackend::Connect(IdleClock::time_point)
{
    Disconnect();
    const int status = sd_bus_open_user(&bus);
    if (status < 0) {
        // Keeps Disconnect() from closing a bus that never opened.
        bus = nullptr;
        problem = "no session bus";
        return false;
    }
    // The bus connects and authenticates in the background; the first call waits for it.
    if (!Watch(sd_bus_get_fd(bus))) {
        Disconnect();
        problem = "stopped";
        return false;
    }
    return true;
}

void CDBusIdleBackend::Disconnect()
{
    if (bus) {
        // Comes before the close, while the descriptor is still the bus's own.
        Unwatch();
        sd_bus_flush_close_unref(bus);
        bus = nullptr;
    }
}

bool CDBusIdleBackend::QueryIdle(std::uint64_t& idleMs, IdleClock::time_point deadline)
{
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error{}; // SD_BUS_ERROR_NULL is a C compound literal
    bool ok = sd_bus_message_new_method_call(bus, &call, method.service, method.path, method.interface,
                                             method.member) >= 0 &&
              sd_bus_message_set_auto_start(call, 0) >= 0 &&
              sd_bus_call(bus, call, MicrosecondsLeft(deadline), &error, &reply) >= 0;
    // Reading with a type other than the one in the message fails, so an unexpected reply ends as
    // a failed query.
    if (ok && method.reply == 't') {
        std::uint64_t value = 0;
        ok = sd_bus_message_read_basic(reply, 't', &value) > 0;
        idleMs = value;
    } else if (ok) {
        std::uint32_t value = 0;
        ok = sd_bus_message_read_basic(reply, 'u', &value) > 0;
        idleMs = value;
    }
    if (!ok) {
        // Copies the error's text, so it has to run before the error is freed.
        problem = std::string(method.service) + "." + method.member + ": " +
                  (sd_bus_error_is_set(&error) ? error.message ? error.message : error.name : "no answer");
    }
    // All three accept what a call that failed early leaves behind, null pointers included.
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    return ok;
}
