#include "idlehook/DBusIdleBackend.h"

#include <systemd/sd-bus.h>

namespace {
constexpr std::uint64_t callTimeoutUsec = 2'000'000;
}

bool CDBusIdleBackend::Connect()
{
    Disconnect();
    if (sd_bus_open_user(&bus) < 0) {
        bus = nullptr;
        return false;
    }
    return true;
}

void CDBusIdleBackend::Disconnect()
{
    if (bus) {
        sd_bus_flush_close_unref(bus);
        bus = nullptr;
    }
}

bool CDBusIdleBackend::QueryIdle(std::uint64_t& idleMs)
{
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error{}; // SD_BUS_ERROR_NULL is a C compound literal
    bool ok = sd_bus_message_new_method_call(bus, &call, method.service, method.path, method.interface,
                                             method.member) >= 0 &&
              sd_bus_message_set_auto_start(call, 0) >= 0 &&
              sd_bus_call(bus, call, callTimeoutUsec, &error, &reply) >= 0;
    if (ok && method.reply == 't') {
        std::uint64_t value = 0;
        ok = sd_bus_message_read_basic(reply, 't', &value) > 0;
        idleMs = value;
    } else if (ok) {
        std::uint32_t value = 0;
        ok = sd_bus_message_read_basic(reply, 'u', &value) > 0;
        idleMs = value;
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    return ok;
}
