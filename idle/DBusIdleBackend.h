#pragma once

#include "idle/PollingBackend.h"

struct sd_bus;

namespace zelta {

// Asks a service on the session bus for the idle time in milliseconds. The service is never
// started on demand: a desktop that does not run it has no answer for us. Each call waits at most
// until its deadline.
class DBusIdleBackend : public PollingBackend
{
public:
    struct CMethod
    {
        const char* service;
        const char* path;
        const char* interface;
        const char* member;
        // 't' (64-bit) or 'u' (32-bit) milliseconds.
        char reply;
    };

    ~DBusIdleBackend() override { stop(); }

protected:
    explicit DBusIdleBackend(const CMethod& method) : m_method(method) {}
    bool connect(IdleClock::time_point deadline) override;
    void disconnect() override;
    bool queryIdle(std::uint64_t& idleMs, IdleClock::time_point deadline) override;

private:
    CMethod m_method;
    sd_bus* m_bus = nullptr;
};

} // namespace zelta
