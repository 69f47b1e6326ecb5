/*
 * Asks a session bus service for the idle time with one blocking method call per query. The base
 * class's thread calls connect(), then queryIdle(), and disconnect() after a failed query.
 * connect() hands the bus socket to watch(), so that stop() can cut a call short.
 */
#include "idle/DBusIdleBackend.h"

#include <algorithm>
#include <systemd/sd-bus.h>

namespace zelta {

namespace {

std::uint64_t microsecondsLeft(IdleClock::time_point deadline)
{
    // A deadline 3 ms past gives -3000, which the unsigned return type would turn into an enormous
    // timeout; the clamp makes it 1.
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - IdleClock::now());
    // sd-bus takes 0 for its own default of 25 s.
    return std::uint64_t(std::max<long long>(1, left.count()));
}

} // namespace

bool DBusIdleBackend::connect(IdleClock::time_point)
{
    disconnect();
    const int status = sd_bus_open_user(&m_bus);
    if (status < 0) {
        m_bus = nullptr;
        setProblem("no session bus");
        return false;
    }
    // The bus connects and authenticates in the background; the first call waits for it.
    if (!watch(sd_bus_get_fd(m_bus))) {
        disconnect();
        setProblem("stopped");
        return false;
    }
    return true;
}

void DBusIdleBackend::disconnect()
{
    if (m_bus) {
        // Comes before the close, or interrupt() could shut down a descriptor number already
        // reused for something else.
        unwatch();
        sd_bus_flush_close_unref(m_bus);
        m_bus = nullptr;
    }
}

bool DBusIdleBackend::queryIdle(std::uint64_t& idleMs, IdleClock::time_point deadline)
{
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error{}; // SD_BUS_ERROR_NULL is a C compound literal
    // The chain stops at the first failed step and leaves the later pointers null, which the unref
    // calls below accept.
    bool ok = sd_bus_message_new_method_call(m_bus, &call, m_method.service, m_method.path,
                                             m_method.interface, m_method.member) >= 0 &&
              sd_bus_message_set_auto_start(call, 0) >= 0 &&
              sd_bus_call(m_bus, call, microsecondsLeft(deadline), &error, &reply) >= 0;
    // The variable's width must match the reply type, as sd-bus writes 8 bytes for 't' and 4 for
    // 'u'. A return of 0 means the reply holds no more values, so only a positive one counts.
    if (ok && m_method.reply == 't') {
        std::uint64_t value = 0;
        ok = sd_bus_message_read_basic(reply, 't', &value) > 0;
        idleMs = value;
    } else if (ok) {
        std::uint32_t value = 0;
        ok = sd_bus_message_read_basic(reply, 'u', &value) > 0;
        idleMs = value;
    }
    if (!ok) {
        // Built before sd_bus_error_free(), since the error's text goes with it.
        setProblem(std::string(m_method.service) + "." + m_method.member + ": " +
                   (sd_bus_error_is_set(&error) ? error.message ? error.message : error.name : "no answer"));
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    return ok;
}

} // namespace zelta
