#pragma once

#include "idle/DBusIdleBackend.h"

namespace zelta {

// GNOME's compositor reports the idle time of the whole session.
class MutterIdleBackend : public DBusIdleBackend
{
public:
    MutterIdleBackend()
        : DBusIdleBackend({"org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                           "org.gnome.Mutter.IdleMonitor", "GetIdletime", 't'})
    {
    }
    ~MutterIdleBackend() override { stop(); }
    const char* name() const override { return "mutter"; }
};

} // namespace zelta
