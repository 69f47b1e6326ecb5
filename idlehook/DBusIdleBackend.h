#pragma once

#include "idlehook/PollingBackend.h"

struct sd_bus;

// Asks a service on the session bus for the idle time in milliseconds. The service is never
// started on demand: a desktop that does not run it has no answer for us. Each call waits at most
// until its deadline.
class CDBusIdleBackend : public CPollingBackend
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

    ~CDBusIdleBackend() override { Stop(); }

protected:
    explicit CDBusIdleBackend(const CMethod& method) : method(method) {}
    bool Connect(IdleClock::time_point deadline) override;
    void Disconnect() override;
    bool QueryIdle(std::uint64_t& idleMs, IdleClock::time_point deadline) override;

private:
    CMethod method;
    sd_bus* bus = nullptr;
};
